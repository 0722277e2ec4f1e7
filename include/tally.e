-- Counting: how many times each item occurs, and the most frequent items.

include map.e
include sort.e

-- A map from each distinct element of items to the number of times it
-- occurs (map_get(m, x, 0) is 0 for one that does not). Free it with map_free.
global function tally(sequence items)
    integer m
    m = map_new()
    for i = 1 to length(items) do
        map_put(m, items[i], map_get(m, items[i], 0) + 1)
    end for
    return m
end function

global function подсчитать(sequence items)
    return tally(items)
end function

type count_limit(object n)
    if integer(n) then
        return n >= 0
    end if
    return 0
end type

-- The n pairs {item, count} of a map of counts with the greatest counts,
-- the greatest first; equal counts in increasing order of item (as sort
-- orders them). All the pairs when the map has fewer.
global function most_common(map counts, count_limit n)
    sequence keys, pairs
    keys = map_keys(counts)
    pairs = repeat(0, length(keys))
    for i = 1 to length(keys) do
        pairs[i] = {-map_get(counts, keys[i], 0), keys[i]}
    end for
    pairs = sort(pairs)
    if n < length(pairs) then
        pairs = pairs[1..n]
    end if
    for i = 1 to length(pairs) do
        pairs[i] = {pairs[i][2], -pairs[i][1]}
    end for
    return pairs
end function

global function самые_частые(map counts, count_limit n)
    return most_common(counts, n)
end function
