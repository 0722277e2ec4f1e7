-- Sequence element updates: the sieve of Eratosthenes, run several times.

local LIMIT, ROUNDS = 1000000, 20

local function sieve(limit)
    local composite = {}
    for i = 1, limit do
        composite[i] = 0
    end
    local root = math.floor(math.sqrt(limit))
    local count = 0
    for i = 2, limit do
        if composite[i] == 0 then
            count = count + 1
            if i <= root then
                local j = i * i
                while j <= limit do
                    composite[j] = 1
                    j = j + i
                end
            end
        end
    end
    return count
end

local count
for _ = 1, ROUNDS do
    count = sieve(LIMIT)
end
print(string.format("primes up to %d: %d", LIMIT, count))
