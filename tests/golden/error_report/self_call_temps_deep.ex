-- A failure deep in a function calling itself, whose argument temporaries
-- are not kept across its calls: every level's parameters and privates are
-- listed with their own values, an unassigned one as <no value>.
function scale(sequence s, integer n)
    sequence before
    atom last
    if n = 0 then
        return s / n
    end if
    last = n / 2
    before = scale(s * 2, n - 1) + last
    return before
end function
? scale({1, 2.5}, 3)
