integer id
id = machine_func(51, {machine_func(50, "libc.so.6"), "strlen", {#02000008}, #01000004})
? c_func(id, {8})
