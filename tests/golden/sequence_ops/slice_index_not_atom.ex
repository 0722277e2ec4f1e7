-- Slice indexes are atoms.
sequence s
s = {1, 2, 3}
? s[{1}..2]
