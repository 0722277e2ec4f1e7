-- Whether a result is an integer or a double shows in the error report: an
-- integer from 32 to 126 is followed by its character there, a double is
-- not. Each result is computed on atoms (the executor's own paths) and on
-- sequence elements (the library's), which must give the same kinds.
function id(object x) return x end function
-- Whole-valued doubles; a literal such as 3.0 is an integer already.
function dbl(integer i) return i + id(0.5) - 0.5 end function
object exact, inexact, floored, floor_div, halves, floor_half, pow_int
object pow_rule4, pow_dbl, bits, not_bits_dbl, rem_int, rem_dbl, root
object sum_dbl, neg_dbl, prod_int, prod_dbl, plus_one, shifted, on_elements
exact = id(130) / id(2)
inexact = id(131) / id(2) - 0.5
floored = floor(id(65.5))
floor_div = floor(id(131) / id(2))
halves = id(130) / 2
floor_half = floor(id(131) / 2)
pow_int = power(id(2), id(6))
pow_rule4 = power(id(4), id(3))
pow_dbl = {power(id(4), dbl(3)), power(dbl(2), id(6)), power(id(65), dbl(1))}
bits = {and_bits(dbl(65), 255), or_bits(dbl(64), 1), xor_bits(dbl(1), 64)}
not_bits_dbl = not_bits(dbl(-66))
rem_int = remainder(id(165), id(100))
rem_dbl = remainder(dbl(165), id(100))
root = sqrt(id(4225))
sum_dbl = id(64.5) + id(0.5)
neg_dbl = -dbl(-65)
prod_int = id(13) * id(5)
prod_dbl = dbl(13) * id(5)
plus_one = id(64) + 1
shifted = dbl(130) / 2
on_elements = {{130} / {2}, {131} / {2} - 0.5, floor({65.5}),
               floor({131} / {2}), {130} / 2, floor({131} / 2),
               power({2}, 6), power({4}, {3}), power({4}, dbl(3)),
               and_bits({dbl(65)}, 255), not_bits({dbl(-66)}),
               remainder({165}, 100), remainder({dbl(165)}, 100), sqrt({4225}),
               {64.5} + 0.5, -{dbl(-65)}, {13} * 5, {dbl(13)} * 5, {64} + 1,
               {dbl(130)} / 2}
? 1 / id(0)
