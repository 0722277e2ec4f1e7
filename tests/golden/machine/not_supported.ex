machine_proc(2, 0)
