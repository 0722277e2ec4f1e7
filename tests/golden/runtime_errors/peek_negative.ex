atom a
a = machine_func(16, 4)
? peek({a, -1})
