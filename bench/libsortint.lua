-- The library's sort: a stable merge sort of 10^6 pseudo-random integers
-- (the same algorithm as include/sort.e: insertion-sorted runs of 8, then
-- merges between two buffers; elements are compared through a function, as
-- the library compares any two objects through compare).
local N = 1000000
local RUN = 8

local seed = 42
local function next_random()
    seed = (seed * 48271) % 2147483647
    return seed % 1000000
end

local function sort(s, less_equal)
    local n = #s
    local lo = 1
    while lo <= n do
        local hi = lo + RUN - 1
        if hi > n then hi = n end
        for p = lo + 1, hi do
            local x = s[p]
            local j = p - 1
            while j >= lo do
                if less_equal(s[j], x) then break end
                s[j + 1] = s[j]
                j = j - 1
            end
            s[j + 1] = x
        end
        lo = lo + RUN
    end
    local a, b = s, {}
    for i = 1, n do b[i] = 0 end
    local width = RUN
    while width < n do
        lo = 1
        while lo <= n do
            local mid = lo + width - 1
            local hi = mid + width
            if hi > n then hi = n end
            if mid >= n then
                table.move(a, lo, n, lo, b)
            else
                local i, j, k = lo, mid + 1, lo
                local x, y = a[i], a[j]
                while true do
                    if less_equal(x, y) then
                        b[k] = x; k = k + 1; i = i + 1
                        if i > mid then table.move(a, j, hi, k, b) break end
                        x = a[i]
                    else
                        b[k] = y; k = k + 1; j = j + 1
                        if j > hi then table.move(a, i, mid, k, b) break end
                        y = a[j]
                    end
                end
            end
            lo = lo + 2 * width
        end
        a, b = b, a
        width = width * 2
    end
    return a
end

local function less_equal(x, y) return x <= y end

local data = {}
for i = 1, N do data[i] = next_random() end
data = sort(data, less_equal)
local check = 0
for i = 1, N, 1000 do check = (check * 31 + data[i]) % 1000000007 end
print(string.format("%d %d %d", data[1], data[N], check))
