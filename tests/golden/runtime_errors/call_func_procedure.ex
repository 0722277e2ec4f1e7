procedure p()
end procedure
? call_func(routine_id("p"), {})
