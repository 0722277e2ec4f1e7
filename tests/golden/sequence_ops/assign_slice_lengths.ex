-- A sequence assigned to a slice must have its length.
sequence s
s = {1, 2, 3}
s[1..3] = {1, 2}
