function f()
    return 1
end function
call_proc(routine_id("f"), {})
