-- Maps: put, get with a default, has, remove, keys, values, size, free;
-- keys of every kind, equal keys (1 and 1.0), growth, the Russian names.
include map.e
include sort.e

integer m, w
m = map_new()
? map_size(m)
map_put(m, "one", 1)
map_put(m, 2, "two")
map_put(m, {3, {4}}, 34)
map_put(m, 1.5, "one and a half")
map_put(m, -7, 0)
? map_size(m)
? map_get(m, "one", 0) ? map_get(m, 2, 0) ? map_get(m, {3, {4}}, 0) ? map_get(m, 1.5, 0)
? map_get(m, "none", -1) ? map_get(m, 2.0, "no")
? map_has(m, -7) ? map_has(m, "on")
map_put(m, 2.0, "TWO")
? map_get(m, 2, 0) ? map_size(m)
map_remove(m, 2)
map_remove(m, "nothing")
? map_has(m, 2) ? map_size(m)
? sort(map_keys(m))
? length(map_values(m))

-- Counting words; growth from 16 buckets to thousands keeps every entry.
w = словарь_новый()
for i = 1 to 20000 do
    словарь_записать(w, sprintf("w%d", remainder(i * 7, 5000)), словарь_получить(w, sprintf("w%d", remainder(i * 7, 5000)), 0) + 1)
end for
? словарь_размер(w)
? словарь_получить(w, "w0", 0) ? словарь_получить(w, "w4999", 0) ? словарь_есть(w, "w5000")
sequence keys, values
integer total
keys = словарь_ключи(w)
values = словарь_значения(w)
total = 0
for i = 1 to length(keys) do
    total += values[i]
    if словарь_получить(w, keys[i], 0) != values[i] then
        puts(1, "keys and values out of step\n")
    end if
end for
? total
for i = 0 to 4999 by 2 do
    словарь_удалить(w, sprintf("w%d", i))
end for
? словарь_размер(w) ? словарь_есть(w, "w2") ? словарь_есть(w, "w3")

-- Doubles that are whole numbers are the integer keys.
map_put(m, 1073741824.0, "big")
map_put(m, 1e300, "huge")
? map_get(m, 1073741824, 0) ? map_get(m, 1e300, 0) ? map_get(m, -1e300, 0)

-- A freed handle is refused, then given out again.
map_free(w)
словарь_освободить(m)
? map(m) ? словарь(w)
? map_new() = m

-- Keys that share a power of two as a factor spread over the buckets, so a
-- lookup stays near one comparison however many of them the map holds.
integer multiples, found
multiples = map_new()
for i = 1 to 65535 do
    map_put(multiples, i * 16384, i)
end for
found = 0
for round = 1 to 10 do
    for i = 1 to 65535 do
        found += map_get(multiples, i * 16384, 0) = i
    end for
end for
? {map_size(multiples), found}
