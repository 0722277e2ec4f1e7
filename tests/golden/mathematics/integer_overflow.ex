-- Integer results that leave the 31-bit range become doubles; products stay
-- integers only when they surely fit.
integer big, small, m1, one, two
atom a
big = 1073741823
small = -1073741824
m1 = -1
one = 1
two = 2
a = big + one
printf(1, "%d %d\n", {a, integer(a)})
a = small - one
printf(1, "%d %d\n", {a, integer(a)})
a = 16383 * (32766 + one)
printf(1, "%d %d\n", {a, integer(a)})
a = (69999 + one) * 7000
printf(1, "%d %d\n", {a, integer(a)})
a = small / m1
printf(1, "%d %d\n", {a, integer(a)})
a = -small
printf(1, "%d %d\n", {a, integer(a)})
a = big
a += 1
printf(1, "%d %d\n", {a, integer(a)})
a = (6 + one) / two
? a
? (-2 - one) / 2
? (5 + one) / 2
? floor((-6 - one) / 2)
? floor((6 + one) / 2)
a = floor(small / one)
printf(1, "%d %d\n", {a, integer(a)})
? floor((-6 - one) / (one + one))
? remainder(-7 * one, 2)
? remainder(7, -2 * one)
? -7 * (two + one)
? 1.5 + two
? 3 - 0.25 * one
? two * 0.5
