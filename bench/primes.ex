-- Integer loops: count the primes up to a limit by trial division.

constant LIMIT = 1000000

function count_primes(integer limit)
    integer count, d, is_prime
    count = 0
    for n = 2 to limit do
        is_prime = 1
        d = 2
        while d * d <= n do
            if remainder(n, d) = 0 then
                is_prime = 0
                exit
            end if
            d += 1
        end while
        count += is_prime
    end for
    return count
end function

printf(1, "primes up to %d: %d\n", {LIMIT, count_primes(LIMIT)})
