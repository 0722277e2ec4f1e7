object x
x = 1
x = append(x, 2)
