atom a
a = machine_func(16, 4)
poke4(a, 4294967296.0)
