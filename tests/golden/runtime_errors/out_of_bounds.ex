sequence s
s = {1}
? s[2]
