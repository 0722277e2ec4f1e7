object x, y y = {{1,2}}
x = y[1..2][1]
