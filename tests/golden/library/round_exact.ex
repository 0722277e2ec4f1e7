-- round is exact for every double: the nearest whole number, halves away
-- from zero, negatives symmetric (adding 0.5 before floor would round first).
include math.e
constant cases = {
    0.5 - power(2, -54), -(0.5 - power(2, -54)),   -- just below a half
    0.5, -0.5, 2.5, -2.5, 1.4999999999999998, -1.5,
    4503599627370497, -4503599627370497,            -- 2^52 + 1: already whole
    4503599627370495.5, -4503599627370495.5,        -- the last halves a double holds
    9007199254740993, 1e300, -1e300, 0, 1073741823.5
}
for i = 1 to length(cases) do
    printf(1, "%.17g -> %.17g\n", {cases[i], round(cases[i])})
end for
? round({1.5, {-2.5, 3.49}})
