-- Doubly recursive Fibonacci: the cost of calls, returns and integer arithmetic.

constant N = 35

function fib(integer n)
    if n < 2 then
        return n
    end if
    return fib(n - 1) + fib(n - 2)
end function

printf(1, "fib(%d) = %d\n", {N, fib(N)})
