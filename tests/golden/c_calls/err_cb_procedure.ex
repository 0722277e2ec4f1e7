procedure p()
end procedure
? machine_func(52, routine_id("p"))
