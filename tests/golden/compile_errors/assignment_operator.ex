object x
x 5
