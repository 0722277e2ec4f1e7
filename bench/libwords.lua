-- The library's map: counting 10^6 words (drawn from 20 000 distinct ones),
-- with the hash table of include/map.e written in Lua: a power-of-two count
-- of buckets, each a list of keys beside a list of values searched in turn,
-- growing fourfold past two entries a bucket, the same hash of a word.
local WORDS, DISTINCT = 1000000, 20000

local seed = 42
local function next_random()
    seed = (seed * 48271) % 2147483647
    return seed % 1000000
end

-- Lua 5.4 masks with &; LuaJIT, which has no such operator, with bit.band
-- (the values stay below 2^27). The hash loop is compiled with the operator
-- in place, so that Lua 5.4 pays no call for it.
local AND = bit and "bit.band(%s, %s)" or "((%s) & (%s))"
local hash = load("return function(s) local h = #s for i = 1, #s do h = " ..
                  AND:format("h * 31 + s:byte(i)", "0x3FFFFF") .. " end return h end")()
local band = load("return function(a, b) return " .. AND:format("a", "b") .. " end")()

local function buckets(n)
    local t = {}
    for i = 1, n do t[i] = {} end
    return t
end

local function map_new() return {keys = buckets(16), values = buckets(16), size = 0} end

local function find(list, key)
    for i = 1, #list do if list[i] == key then return i end end
    return 0
end

local function grow(m)
    local old_keys, old_values = m.keys, m.values
    local n = 4 * #old_keys
    m.keys, m.values = buckets(n), buckets(n)
    for i = 1, #old_keys do
        local keys, values = old_keys[i], old_values[i]
        for j = 1, #keys do
            local b = band(hash(keys[j]), n - 1) + 1
            local kb, vb = m.keys[b], m.values[b]
            kb[#kb + 1] = keys[j]
            vb[#vb + 1] = values[j]
        end
    end
end

local function map_put(m, key, value)
    local b = band(hash(key), #m.keys - 1) + 1
    local kb = m.keys[b]
    local i = find(kb, key)
    if i > 0 then m.values[b][i] = value return end
    local vb = m.values[b]
    kb[#kb + 1] = key
    vb[#vb + 1] = value
    m.size = m.size + 1
    if m.size > 2 * #m.keys then grow(m) end
end

local function map_get(m, key, default)
    local b = band(hash(key), #m.keys - 1) + 1
    local i = find(m.keys[b], key)
    if i > 0 then return m.values[b][i] end
    return default
end

local vocabulary = {}
for i = 1, DISTINCT do
    local n = 2 + next_random() % 7
    local word = {}
    for j = 1, n do word[j] = string.char(97 + next_random() % 26) end
    vocabulary[i] = table.concat(word)
end

local counts = map_new()
for i = 1, WORDS do
    local w = vocabulary[next_random() % DISTINCT + 1]
    map_put(counts, w, map_get(counts, w, 0) + 1)
end

local most, check = 0, 0
for i = 1, DISTINCT do
    local w = map_get(counts, vocabulary[i], 0)
    if w > most then most = w end
    check = (check * 31 + w) % 1000000007
end
print(string.format("%d %d %d", counts.size, most, check))
