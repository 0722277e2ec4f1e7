atom a
a = machine_func(16, 4)
poke(a, {1, {2}})
