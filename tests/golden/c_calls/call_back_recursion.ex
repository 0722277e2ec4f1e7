-- a routine that recurses both directly and through its own call-back entry:
-- each level keeps its values across the native frames, and a failure at
-- the bottom reports every level with the call-back markers between
include dll.e
integer through_c

function nest(integer n, integer fail)
    sequence here
    here = repeat(n, n)
    if n = 0 then
        if fail then
            return here[1]
        end if
        return 0
    end if
    if remainder(n, 2) = 0 then
        return nest(n - 1, fail) + length(here)
    end if
    return c_func(through_c, {n - 1, fail}) + length(here) * 10
end function

through_c = define_c_func({}, call_back(routine_id("nest")), {C_INT, C_INT}, C_INT)
? nest(5, 0)
? c_func(through_c, {4, 0})
? nest(4, 1)
