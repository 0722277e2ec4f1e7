-- %x and %o of a double that is not whole: truncated up to 4294967295,
-- refused beyond it (there only whole numbers show their digits, up to
-- 2^64).
printf(1, "%x|%o|%x|%x\n", {-1.5, 7.9, 3000000000.5, 4294967295.0})
printf(1, "%x\n", 4294967296.0)
printf(1, "%x\n", 4294967295.5)
