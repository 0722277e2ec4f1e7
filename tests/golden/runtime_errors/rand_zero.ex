integer n
n = 0
? rand(n)
