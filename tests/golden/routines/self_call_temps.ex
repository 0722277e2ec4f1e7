-- Calls of a routine from itself whose temporaries the caller no longer
-- needs after the call (the argument temporaries, the call's own target):
-- they are not saved, so the callee's values stay in them until the
-- caller's next store. Here those values are sequences and doubles, whose
-- references must still come out right; beside them temporaries that are
-- needed after the call (a first call's result kept for a second), a loop
-- around the call, a while loop and a procedure.
without warning
function shift(sequence s, integer n)
    if n = 0 then
        return s
    end if
    return shift(s + n, n - 1) * 2
end function
? shift({1, 2.5, {3}}, 5)

function tree(integer n)
    if n < 2 then
        return {n, 0.5}
    end if
    return tree(n - 1) + tree(n - 2) + 1
end function
? tree(7)

function halves(atom x, integer n)
    if n = 0 then
        return x
    end if
    return halves(x / 2 + 0.25, n - 1) + x - x
end function
? halves(1000.5, 12)

function total(sequence s, integer depth)
    atom sum
    sum = 0
    for i = 1 to length(s) do
        if sequence(s[i]) then
            sum = sum + total(s[i], depth + 1) * depth
        else
            sum = sum + s[i]
        end if
    end for
    return sum
end function
? total({1, {2, {3, 4.5}, 5}, {{6}}, 7}, 1)

function count_down(integer n)
    sequence seen
    seen = {}
    while n > 0 do
        seen = append(seen, count_down(n - 1) + n)
        n = n - 2
    end while
    return length(seen)
end function
? count_down(9)

sequence log
log = {}
procedure mark(sequence s, integer n)
    if n > 0 then
        mark(s + 1.5, n - 1)
        log = append(log, s)
    end if
end procedure
mark({0}, 4)
? log
