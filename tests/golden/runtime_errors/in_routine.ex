procedure inner(integer n)
    sequence s
    s = {n}
    ? s[n]
end procedure
function outer(integer m)
    inner(m + 1)
    return m
end function
? outer(1)
