-- A NaN prints as nan whatever its sign bit (which the processor and the
-- C++ compiler's folding set differently): in ?, print, printf and sprint.
include values.e
atom inf, x, y
inf = 1e308 * 10
x = inf - inf
y = -x
? x
? {y, -y}
print(1, {x, y})
puts(1, "\n")
printf(1, "%f %g %e %d %5.1f|%-6g|%+f\n", {x, y, x, y, y, x, y})
puts(1, sprint({x, y, inf, -inf}) & "\n")
? sprintf("%g", y * 0)
