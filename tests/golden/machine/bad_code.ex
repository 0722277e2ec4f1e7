? machine_func({}, 0)
