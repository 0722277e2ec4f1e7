atom x
x = 1e+q
