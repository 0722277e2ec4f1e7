sequence s
s = repeat('a', 1040)
? machine_func(50, s)
