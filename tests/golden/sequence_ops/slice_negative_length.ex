-- A slice may be empty but not shorter.
sequence s
s = {1, 2, 3}
? s[3..1]
