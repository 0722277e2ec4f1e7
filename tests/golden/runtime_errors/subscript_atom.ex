object x
x = 5
? x[1]
