integer id
id = machine_func(51, {machine_func(50, "libc.so.6"), "abs", {#01000004}, #01000004})
c_proc(id, {0})
