-- Recursion: each level's parameters, privates and temporaries survive the
-- calls below it; results land in the caller's own temporaries.
function fib(integer n)
    if n < 2 then
        return n
    end if
    return fib(n - 1) + fib(n - 2)
end function
? fib(20)

function depth_sum(integer n)
    integer mine
    sequence trail
    mine = n * 10
    trail = {n}
    if n > 0 then
        trail &= depth_sum(n - 1)
    end if
    return trail & mine
end function
print(1, depth_sum(3))
puts(1, "\n")

-- arguments that are the routine's own parameters, passed in another order
procedure rotate(integer a, integer b, integer c, integer depth)
    printf(1, "%d%d%d ", {a, b, c})
    if depth > 0 then
        rotate(b, c, a, depth - 1)
    end if
    printf(1, "%d%d%d ", {a, b, c})
end procedure
rotate(1, 2, 3, 2)
puts(1, "\n")

-- mutual recursion, the forward call through a routine id
integer odd_id
function is_even(integer n)
    if n = 0 then return 1 end if
    return call_func(odd_id, {n - 1})
end function
function is_odd(integer n)
    if n = 0 then return 0 end if
    return is_even(n - 1)
end function
odd_id = routine_id("is_odd")
? {is_even(10), is_odd(7), is_even(7)}

-- deep recursion grows the call stack
function down(integer n)
    if n = 0 then return 0 end if
    return 1 + down(n - 1)
end function
? down(100000)

-- a loop inside a routine that recurses while the loop runs
function loop_rec(integer n)
    integer total
    total = 0
    for i = 1 to n do
        total += i
        if i = 2 and n > 2 then
            total += loop_rec(n - 1)
        end if
    end for
    return total
end function
? loop_rec(4)
