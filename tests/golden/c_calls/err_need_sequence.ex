integer id
id = machine_func(51, {machine_func(50, "libc.so.6"), "abs", {#08000004}, #01000004})
? c_func(id, {1.5})
