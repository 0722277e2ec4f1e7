constant 5 = 1
