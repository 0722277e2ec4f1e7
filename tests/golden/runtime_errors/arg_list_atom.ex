procedure p(integer a)
end procedure
call_proc(routine_id("p"), 1)
