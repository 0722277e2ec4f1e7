-- Runs of numbers as sequences.

type number(object x)
    return atom(x)
end type

type step_size(object x)
    if atom(x) then
        return x != 0
    end if
    return 0
end type

-- {first, first + step, ...} up to last (down to it for a negative step),
-- last included when the steps reach it; {} when last is on the other side.
global function range_by(number first, number last, step_size step)
    sequence s
    integer n
    n = floor((last - first) / step) + 1
    if n <= 0 then
        return {}
    end if
    s = repeat(first, n)
    for i = 2 to n do
        s[i] = first + (i - 1) * step
    end for
    return s
end function

global function ряд_от_до_по(number first, number last, step_size step)
    return range_by(first, last, step)
end function

-- {first, first + 1, ..., last}; {} when last is below first.
global function range(number first, number last)
    return range_by(first, last, 1)
end function

global function ряд_от_до(number first, number last)
    return range(first, last)
end function
