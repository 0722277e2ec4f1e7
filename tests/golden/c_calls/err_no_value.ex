integer id
id = machine_func(51, {machine_func(50, "libc.so.6"), "free", {#02000008}, 0})
? c_func(id, {0})
