-- Sequence element updates: the sieve of Eratosthenes, run several times.

constant LIMIT = 1000000, ROUNDS = 20

function sieve(integer limit)
    sequence composite
    integer count, j, root
    composite = repeat(0, limit)
    root = floor(sqrt(limit))
    count = 0
    for i = 2 to limit do
        if not composite[i] then
            count += 1
            if i <= root then
                j = i * i
                while j <= limit do
                    composite[j] = 1
                    j += i
                end while
            end if
        end if
    end for
    return count
end function

integer count
for r = 1 to ROUNDS do
    count = sieve(LIMIT)
end for
printf(1, "primes up to %d: %d\n", {LIMIT, count})
