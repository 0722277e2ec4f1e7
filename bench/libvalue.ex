-- The library's value: reading back a literal of about 1 MB (integers,
-- doubles, strings with escapes, characters, nested sequences, blanks).
include values.e

atom seed
seed = 42

-- Park-Miller generator; every product stays exact in a double.
function next_random()
    seed = remainder(seed * 48271, 2147483647)
    return floor(remainder(seed, 1000000))
end function

sequence text, result, r
atom check
object e
text = "{"
while length(text) < 1000000 do
    text &= sprintf("{%d, -%d, %d.25, \"w%d\\n\", {%d, {}}, 'x', %de-3},\n",
                    {next_random(), next_random(), next_random(), next_random(), next_random(),
                     next_random()})
end while
text[$ - 1] = '}'
r = value(text)
result = r[2]
check = 0
for i = 1 to length(result) do
    e = result[i]
    check = remainder(check * 31 + e[1] + e[2] + floor(e[3]) + length(e[4]) + e[5][1] + e[6] +
                      floor(e[7]), 1000000007)
end for
printf(1, "%d %d %d %d\n", {r[1], length(text), length(result), check})
