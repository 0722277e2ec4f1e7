-- a recursion through two routines and call_func, failing deep inside: each
-- level of the report shows its own activation's values, and a private not
-- yet assigned at that level shows as having none
integer odd_even_id

function even_odd(integer n, sequence path)
    sequence later
    if n = 0 then
        return path[10]
    end if
    later = path & n
    return call_func(odd_even_id, {n - 1, later})
end function

function odd_even(integer n, sequence path)
    atom halved
    if n = 0 then
        return path[10]
    end if
    halved = n / 2
    return even_odd(n - 1, path & -halved)
end function
odd_even_id = routine_id("odd_even")

? even_odd(4, {})
