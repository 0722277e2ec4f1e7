? c_func(3, {})
