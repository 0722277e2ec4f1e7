-- Integer loops: count the primes up to a limit by trial division.

local LIMIT = 1000000

local function count_primes(limit)
    local count = 0
    for n = 2, limit do
        local is_prime = 1
        local d = 2
        while d * d <= n do
            if n % d == 0 then
                is_prime = 0
                break
            end
            d = d + 1
        end
        count = count + is_prime
    end
    return count
end

print(string.format("primes up to %d: %d", LIMIT, count_primes(LIMIT)))
