function two(integer a, integer b)
    return a + b
end function
? call_func(routine_id("two"), {1, 2})
? call_func(routine_id("two"), {1})
