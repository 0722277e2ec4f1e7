? machine_func(40, 0)
