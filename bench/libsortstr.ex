-- The library's sort on text: a stable merge sort of 10^5 pseudo-random words.
include sort.e

constant N = 100000

atom seed
seed = 42

-- Park-Miller generator; every product stays exact in a double.
function next_random()
    seed = remainder(seed * 48271, 2147483647)
    return floor(remainder(seed, 1000000))
end function

sequence words, word
atom check
words = repeat(0, N)
for i = 1 to N do
    word = repeat(0, 3 + remainder(next_random(), 8))
    for j = 1 to length(word) do
        word[j] = 'a' + remainder(next_random(), 26)
    end for
    words[i] = word
end for
words = sort(words)
check = 0
for i = 1 to N by 100 do
    for j = 1 to length(words[i]) do
        check = remainder(check * 31 + words[i][j], 1000000007)
    end for
end for
printf(1, "%s %s %d\n", {words[1], words[N], check})
