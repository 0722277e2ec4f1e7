-- Integers handed from one operator to the next in a register: a zero
-- divisor made in the middle of the expression fails on its line with the
-- same message and ex.err as when each result is stored.
function ratio(integer i, integer k)
    return (i + 1) / (k - i) * 2
end function

? ratio(1, 3)
? ratio(2, 2)
