object x
x = 1
? length(x)
