integer id
id = machine_func(51, {machine_func(50, "libc.so.6"), "strncmp", {#02000008, #02000008}, #01000004})
? c_func(id, {1})
