with profile
function fib(integer n)
    if n < 2 then
        return n
    end if
    return fib(n - 1) + fib(n - 2)
end function
procedure countdown(integer n)
    if n > 0 then
        countdown(n - 1)
    end if
end procedure
? fib(10)
countdown(5)
