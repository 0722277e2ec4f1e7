-- Expressions of several operators on doubles, where each result goes to
-- the next operator unboxed: every operand position, integers among the
-- doubles, integer chains that stay integers or overflow into doubles,
-- sequences in the middle of a chain, and compares taking a fresh result.
atom a, b, c, x, nan, inf
integer i, j
sequence s
object o

a = 1.5
b = -2.25
c = 4.0
i = 7
j = 1073741823
s = {1, 2.5, -3}
inf = 1e308 * 10
nan = inf - inf

printf(1, "%.17g\n", (a + b) * c - a)
printf(1, "%.17g\n", c - (a + b) * c)
printf(1, "%.17g\n", a / b + c / a - b * c)
printf(1, "%.17g\n", ((a - b) / c + a) * (b - c))
printf(1, "%.17g\n", c / (a + b) / (b - a))
printf(1, "%.17g\n", (a + i) * (i - b) / i)
x = (a + b) * c - a
printf(1, "%.17g\n", x)
x = (i + i) * i - i
? x
? integer(x)
? (i * i + i) * i - i
? (j + j) * 2 - j
? integer((j + j) * 2 - j)
? (j + 1) - 1
? integer((j + 1) - 1)
? i / 2 * 2 + 1
? integer(i / 2 * 2)
? (a + b) * s - c
? s * (a + b) + c
? (s + s) * a - b
o = (a + b) * c
? o
if a + b <= c then
    puts(1, "le taken\n")
end if
if c < a * b then
    puts(1, "lt wrongly taken\n")
else
    puts(1, "lt not taken\n")
end if
if a * b + c = c + a * b then
    puts(1, "equal sums\n")
end if
if nan + a = nan + a then
    puts(1, "nan equal\n")
else
    puts(1, "nan not equal\n")
end if
if nan + a != nan + a then
    puts(1, "nan differs\n")
end if
if inf - a > inf * a / c then
    puts(1, "inf greater\n")
else
    puts(1, "inf not greater\n")
end if
i = 0
while i < 5 and i * a + b < c do
    i += 1
end while
? i
i = 0
while (i + a) * b >= -10 do
    i += 1
end while
? i
for k = 1 to 3 do
    x = (k + a) * (k - b) / (k + c) - k
    printf(1, "%.17g\n", x)
end for
? {(a + b) * c, (a - b) / c - a, s * a + b}
-- Integers kept between operators: a loop condition, overflow into a
-- double in the middle, division that is exact and that is not.
i = 0
while i * i < 50 do
    i += 1
end while
? i
? (j * 2 + 1) * 2 - j
? integer((j * 2 - j) - j)
? (i * 6) / 4 + 1
? (i * 4) / 4 + 1
? integer((i * 4) / 4 + 1)
? (-1073741824 - 1) + 1
? integer((-1073741824 - 1) + 1)
if (j + j) / 2 = j then
    puts(1, "halved back\n")
end if
-- Squares: of a double, an integer, one that overflows, a sequence, and
-- kept for the operator after them.
x = a * a
printf(1, "%.17g\n", x)
? i * i
? j * j
? s * s
? s * s + a
? (a * a + b * b) / (c * c)
? i * i - j
? (j * j) / j
-- An atom stored by a chain and read by the next statement: a double, an
-- integer and a mix, squared and not.
procedure stored_then_read(object p, object q)
    atom u, w
    u = (p + q) * q
    w = u * u
    ? w
    u = (p - q) / 2
    ? u - p
    u = p * q + q
    ? q / u
    u = (p + q) * q
    ? u * u
end procedure
stored_then_read(1.5, 2.5)
stored_then_read(3, 4)
stored_then_read(3, 0.5)
