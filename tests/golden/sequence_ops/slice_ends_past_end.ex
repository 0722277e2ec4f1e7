-- A slice may not end past the end.
sequence s
s = {1, 2, 3}
? s[2..4]
