procedure q() end procedure
call_proc(2.5, {})
