function f()
    return 0
end function
? machine_func(52, {'-', routine_id("f")})
