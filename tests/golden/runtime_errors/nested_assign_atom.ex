sequence x
x = {1, 2}
x[2][1] = 5
