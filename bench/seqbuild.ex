-- Sequence building: append, concatenation, nested pairs and slices, rebuilt each round.

constant ROUNDS = 200, N = 50000

function build_round(integer n)
    sequence flat, pairs, joined, window
    integer total
    flat = {}
    for i = 1 to n do
        flat = append(flat, remainder(i * 7, 1000))
    end for
    pairs = {}
    for i = 1 to n do
        pairs = append(pairs, {i, flat[i]})
    end for
    joined = {}
    for i = 1 to n by 100 do
        joined &= flat[i..i + 49]
    end for
    total = length(flat) + length(pairs) + length(joined)
    for i = 1 to length(joined) do
        total += joined[i]
    end for
    for i = 1 to n by 1000 do
        window = pairs[i..i + 9]
        total += window[10][2] + length(window)
    end for
    return total
end function

integer checksum
checksum = 0
for r = 1 to ROUNDS do
    checksum = remainder(checksum + build_round(N) + r, 1000003)
end for
printf(1, "checksum %d\n", checksum)
