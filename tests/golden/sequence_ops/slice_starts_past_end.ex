-- A slice may start at most one past the end.
sequence s
s = {1, 2, 3}
? s[5..4]
