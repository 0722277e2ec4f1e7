-- The hand-off service starts the program once; a running program cannot
-- start it again on addresses of its own.
machine_proc(64, -5)
machine_proc(35, 2147483647)
? rand(10) >= 1
machine_proc(35, -2147483648.0)
? rand(10) <= 10
puts(1, "restarting\n")
machine_proc(65, {1, 2, 3, 4})
puts(1, "not reached\n")
