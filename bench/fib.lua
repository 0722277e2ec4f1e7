-- Doubly recursive Fibonacci: the cost of calls, returns and integer arithmetic.

local N = 35

local function fib(n)
    if n < 2 then
        return n
    end
    return fib(n - 1) + fib(n - 2)
end

print(string.format("fib(%d) = %d", N, fib(N)))
