procedure q(integer a) end procedure
call_proc(routine_id("q"), {})
