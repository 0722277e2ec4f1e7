integer a, b
a = 1
b = 0
? remainder(a, b)
