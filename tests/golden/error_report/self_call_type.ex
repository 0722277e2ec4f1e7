-- A recursion that fails on its way down: the call that passes a
-- non-integer to an integer parameter runs the check that a call with
-- integers skips, and every stacked activation shows its own values, a
-- private not yet assigned among them.
function count_down(integer n, atom step)
    integer seen
    sequence trail
    trail = repeat(n, 2)
    if n < 5 then
        seen = n
    end if
    return count_down(n - step, step / 2)
end function
? count_down(6, 2)
