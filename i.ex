procedure q() end procedure
call_proc(-1, {})
