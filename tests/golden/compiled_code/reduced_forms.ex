-- The cheaper instructions the compiler chooses (x*2 as x+x, x/2, floor of
-- a division, power(x,2) as x*x, x+1, folded minus and literals) give the
-- results of the general ones for every kind of value.
without warning
object v, y
integer i, j
sequence values
constant c = 5, d = c, big = -(-1073741824), neg = -1073741824
? {c, d, big, integer(big), neg, integer(neg), -(2.5), platform()}
values = {7, -7, 1073741823, -1073741824, 2.5, -0.5, {1, -3, {4.5}}}
y = 2
for k = 1 to length(values) do
    v = values[k]
    print(1, {v * 2, 2 * v, v / 2, floor(v / 2), floor(v / y), power(v, 2), v + 1, 1 + v, v + 1.0})
    puts(1, "\n")
    y = v
    y *= 2
    print(1, y)
    puts(1, "\n")
    y = 2
end for
-- integer targets take the integer-only forms; out of range is a type failure
i = 1073741822
j = i + 1
? j
j = i - -1
? j
values = {5, 6}
j = values[2]
? j
i = 1073741823
j = i + 1
