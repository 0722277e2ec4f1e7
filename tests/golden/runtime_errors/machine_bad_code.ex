? machine_func(-1.5, 0)
