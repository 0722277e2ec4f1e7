sequence s  s = {}  ? s[1]
