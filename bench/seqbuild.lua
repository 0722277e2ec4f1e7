-- Sequence building: append, concatenation, nested pairs and slices, rebuilt each round.

local ROUNDS, N = 200, 50000

local function slice(t, first, last)
    return table.move(t, first, last, 1, {})
end

local function build_round(n)
    local flat = {}
    for i = 1, n do
        flat[#flat + 1] = (i * 7) % 1000
    end
    local pairs = {}
    for i = 1, n do
        pairs[#pairs + 1] = {i, flat[i]}
    end
    local joined = {}
    for i = 1, n, 100 do
        table.move(flat, i, i + 49, #joined + 1, joined)
    end
    local total = #flat + #pairs + #joined
    for i = 1, #joined do
        total = total + joined[i]
    end
    for i = 1, n, 1000 do
        local window = slice(pairs, i, i + 9)
        total = total + window[10][2] + #window
    end
    return total
end

local checksum = 0
for r = 1, ROUNDS do
    checksum = (checksum + build_round(N) + r) % 1000003
end
print(string.format("checksum %d", checksum))
