sequence s
s = {1, 2}
? s[0.5]
