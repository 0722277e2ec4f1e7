? machine_func(-1, 0)
