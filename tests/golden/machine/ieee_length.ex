? machine_func(47, {1, 2, 3, 4, 5, 6, 7})
