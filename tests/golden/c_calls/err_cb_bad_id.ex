? machine_func(52, 5)
