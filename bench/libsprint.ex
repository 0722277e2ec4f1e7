-- The library's sprint: writing a nested sequence of 100 000 records
-- (integers, doubles, text, nested sequences) as text.
include values.e

constant N = 100000

sequence data, text
atom check
data = repeat(0, N)
for i = 1 to N do
    data[i] = {i, i / 8, "word", {-i, {}, {i * 3}}, 1 / i}
end for
text = sprint(data)
check = 0
for i = 1 to length(text) by 97 do
    check = remainder(check * 31 + text[i], 1000000007)
end for
printf(1, "%d %d\n", {length(text), check})
