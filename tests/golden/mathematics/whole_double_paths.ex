-- remainder, floor and the forms the compiler specialises (x / 2, x + 1,
-- floor(x / 2), floor(x / y)) on doubles holding whole numbers, inside and
-- beyond 2^53, by integers and doubles: the value and the sign of a zero
-- result are those of the exact operation (fmod's for remainder), whatever
-- path computes them.
constant xs = {6.0, 7.0, -7.0, 4.0, -4.0, 57000000001.0, 9007199254740991.0,
               9007199254740992.0, 9007199254740994.0, -9007199254740993.0,
               1e300, -1e300, 7.5, -7.5, 1073741823.0, -1073741824.0,
               2147483647.0, -2147483649.0, 0.0, 0.0}
constant ys = {2, -2, 3, 2.0, -3.0, 10000000000.0, 0.5, 9007199254740992.0,
               power(2, 60)}

atom x, r
for i = 1 to length(xs) do
    -- whole literals in the integer range are integers: scaled by a double
    -- they become doubles of the same value; the last one becomes -0.0
    x = xs[i] * 0.5 * 2
    if i = length(xs) then x = -x end if
    printf(1, "%.17g:", x)
    for j = 1 to length(ys) do
        r = remainder(x, ys[j])
        printf(1, " %.17g", r)
        if not equal(remainder({x}, ys[j]), {r}) then puts(1, "(sequence differs)") end if
    end for
    printf(1, " | %.17g %.17g %.17g %.17g %.17g %.17g\n",
           {x / 2, x + 1, floor(x), floor(x / 2), floor(x / 3), floor(x / -2.0)})
    -- the results as conditions and operands of compare-and-jump
    if remainder(x, 2) = 0 then puts(1, "  even") else puts(1, "  odd") end if
    if remainder(x, 2) != 0 then puts(1, " odd") else puts(1, " even") end if
    if x / 2 >= x then puts(1, " half>=") end if
    if floor(x) < 0 then puts(1, " negative") end if
    puts(1, "\n")
end for
