-- a failure at depth 3 of a recursion: every caller shows the values of its
-- own activation, not those of the innermost one
function depth(integer n, sequence trail)
    sequence here
    here = trail & n
    if n = 3 then
        return here[5]
    end if
    return depth(n + 1, here)
end function

? depth(1, {})
