-- crash routines run newest first; the one that returns 1 stops the rest
function first_handler(object x)
    puts(1, "first handler\n")
    return x
end function

function second_handler(object x)
    puts(1, "second handler\n")
    return x + 1
end function

function third_handler(object x)
    printf(1, "third handler, argument %d\n", x)
    return 0
end function

machine_proc(66, routine_id("first_handler"))
machine_proc(66, routine_id("second_handler"))
machine_proc(66, routine_id("third_handler"))
puts(1, "before the failure\n")
? {1, 2} + {1, 2, 3}
