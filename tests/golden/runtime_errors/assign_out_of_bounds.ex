sequence s
s = {1}
s[0] = 1
