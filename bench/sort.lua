-- Sorting: quicksort and shell sort of the same pseudo-random integers.

local N = 300000

local seed = 42

-- Park-Miller generator.
local function next_random()
    seed = (seed * 48271) % 2147483647
    return seed % 1000000
end

-- Sorts data[lo..hi] in place.
local function quicksort(data, lo, hi)
    local i, j = lo, hi
    local pivot = data[math.floor((lo + hi) / 2)]
    while i <= j do
        while data[i] < pivot do
            i = i + 1
        end
        while data[j] > pivot do
            j = j - 1
        end
        if i <= j then
            data[i], data[j] = data[j], data[i]
            i = i + 1
            j = j - 1
        end
    end
    if lo < j then
        quicksort(data, lo, j)
    end
    if i < hi then
        quicksort(data, i, hi)
    end
end

local function shell_sort(x)
    local n = #x
    local gap = 1
    while gap < math.floor(n / 3) do
        gap = gap * 3 + 1
    end
    while gap >= 1 do
        for i = gap + 1, n do
            local v = x[i]
            local j = i
            while j > gap and x[j - gap] > v do
                x[j] = x[j - gap]
                j = j - gap
            end
            x[j] = v
        end
        gap = math.floor(gap / 3)
    end
    return x
end

local values = {}
for i = 1, N do
    values[i] = next_random()
end

local data = table.move(values, 1, N, 1, {})
quicksort(data, 1, #data)
local shelled = shell_sort(table.move(values, 1, N, 1, {}))

for i = 2, N do
    if data[i - 1] > data[i] then
        print("quicksort: out of order")
        os.exit(1)
    end
end
for i = 1, N do
    if data[i] ~= shelled[i] then
        print("shell sort disagrees with quicksort")
        os.exit(1)
    end
end

local checksum = 0
for i = 1, N do
    checksum = (checksum + data[i] * i) % 1000003
end
print(string.format("sorted %d values: min %d, median %d, max %d, checksum %d",
                    N, data[1], data[math.floor(N / 2)], data[N], checksum))
