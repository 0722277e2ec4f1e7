? machine_func(51, {machine_func(50, "libc.so.6"), "abs", {#01000004}, #05000000})
