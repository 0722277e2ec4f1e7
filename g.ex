procedure q(integer a, integer b) end procedure
call_proc(routine_id("q"), {1})
