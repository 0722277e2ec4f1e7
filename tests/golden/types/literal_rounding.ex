-- A decimal literal is the double nearest to what was written, however many
-- digits it has: the same value C's strtod gives.
printf(1, "%.17g\n", {0.123})
printf(1, "%.17g\n", {0.30000000000000004})
printf(1, "%x\n", 18446744073709549568)
printf(1, "%d\n", 0.1 + 0.2 = 0.30000000000000004)
printf(1, "%.17g\n", {123456789.123456789e-3})
