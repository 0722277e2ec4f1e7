function f(integer a)
    return a
end function
? call_func(routine_id("f"), {1, 2})
