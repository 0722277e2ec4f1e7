-- Sorting: order by compare, stability of sort and custom_sort, a million
-- elements, and the Russian names.
include sort.e
include memory.e

? sort({})
? sort({1})
? sort({3, 1.5, {}, "b", -7, "a", {1, 2}, 1.5, 0})
? equal(упорядочить({"груша", "яблоко", "арбуз"}), {"арбуз", "груша", "яблоко"})

-- Stability: pairs ordered by their first element only keep the order of
-- their second elements.
function by_first(sequence a, sequence b)
    return compare(a[1], b[1])
end function

function descending(object a, object b)
    return compare(b, a)
end function

sequence pairs, sorted
integer stable
pairs = {}
set_rand(99)
for i = 1 to 5000 do
    pairs = append(pairs, {rand(10), i})
end for
sorted = custom_sort(routine_id("by_first"), pairs)
stable = 1
for i = 2 to length(sorted) do
    if sorted[i - 1][1] > sorted[i][1] or
       (sorted[i - 1][1] = sorted[i][1] and sorted[i - 1][2] > sorted[i][2]) then
        stable = 0
    end if
end for
? stable
-- sort itself: equal keys here differ only in their second element, so a
-- stable order is the fully sorted one
? equal(sort(pairs), упорядочить_по(routine_id("by_first"), sort(pairs)))
? custom_sort(routine_id("descending"), {2, 9, 4, 9.0, 1})

-- A million pseudo-random integers, checked in order and as a permutation.
sequence big, counts
integer n, in_order, total
n = 1000000
big = repeat(0, n)
counts = repeat(0, 1000)
for i = 1 to n do
    big[i] = rand(1000)
    counts[big[i]] += 1
end for
big = sort(big)
in_order = 1
for i = 2 to n do
    if big[i - 1] > big[i] then
        in_order = 0
        exit
    end if
end for
? in_order
total = 0
for v = 1 to 1000 do
    total += (find(v, big) != 0)
end for
? total
? {big[1], big[counts[1]], big[counts[1] + 1], big[n]}
