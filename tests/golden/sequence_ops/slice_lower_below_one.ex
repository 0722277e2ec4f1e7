-- Slices start at 1.
sequence s
s = {1, 2, 3}
? s[0..1]
