-- The library's map: counting 10^6 words (drawn from 20 000 distinct ones).
include map.e

constant WORDS = 1000000, DISTINCT = 20000

atom seed
seed = 42

-- Park-Miller generator; every product stays exact in a double.
function next_random()
    seed = remainder(seed * 48271, 2147483647)
    return floor(remainder(seed, 1000000))
end function

sequence vocabulary, word
integer counts, most
object w
atom check
vocabulary = repeat(0, DISTINCT)
for i = 1 to DISTINCT do
    word = repeat(0, 2 + remainder(next_random(), 7))
    for j = 1 to length(word) do
        word[j] = 'a' + remainder(next_random(), 26)
    end for
    vocabulary[i] = word
end for

counts = map_new()
for i = 1 to WORDS do
    w = vocabulary[remainder(next_random(), DISTINCT) + 1]
    map_put(counts, w, map_get(counts, w, 0) + 1)
end for

most = 0
check = 0
for i = 1 to DISTINCT do
    w = map_get(counts, vocabulary[i], 0)
    if w > most then
        most = w
    end if
    check = remainder(check * 31 + w, 1000000007)
end for
printf(1, "%d %d %d\n", {map_size(counts), most, check})
