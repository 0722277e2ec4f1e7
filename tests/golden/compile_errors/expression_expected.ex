object x
x = 1 + procedure
