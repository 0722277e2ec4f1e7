-- The library's sort: a stable merge sort of 10^6 pseudo-random integers.
include sort.e

constant N = 1000000

atom seed
seed = 42

-- Park-Miller generator; every product stays exact in a double.
function next_random()
    seed = remainder(seed * 48271, 2147483647)
    return floor(remainder(seed, 1000000))
end function

sequence data
atom check
data = repeat(0, N)
for i = 1 to N do
    data[i] = next_random()
end for
data = sort(data)
check = 0
for i = 1 to N by 1000 do
    check = remainder(check * 31 + data[i], 1000000007)
end for
printf(1, "%d %d %d\n", {data[1], data[N], check})
