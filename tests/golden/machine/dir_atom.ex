-- dir() of an atom says what is wrong with the name
? machine_func(22, 0)
