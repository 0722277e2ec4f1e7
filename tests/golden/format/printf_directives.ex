-- Flags, widths and precisions as C reads them, the 32-bit limits of d, x
-- and o on doubles, and literal text longer than one written run.
function id(object x) return x end function
printf(1, "[%+d][%+5d][%-5d][%05d][%.3d][%5.3d]\n", {7, 7, -7, -3, 7, -7})
printf(1, "[%x][%o][%08x][%-6o]\n", {-1, -8, 255, 8})
printf(1, "[%x][%x][%o]\n", {id(-2147483648.0), id(3000000000.7), id(4294967295.0)})
printf(1, "[%d][%d][%d][%d]\n", {id(2147483647.0), id(2147483647.5), id(-2147483648.9), id(-2147483649.0)})
printf(1, "[%5.1d][%-14d][%+d]\n", {1e10, -1e10, 1e12})
printf(1, "[%.2f][%08.3f][%+.2e][%-10g][%g]\n", {2.345, -3.14159, 12345.678, 0.0001, 1e20})
printf(1, "[%e][%f][%g]\n", 7)
printf(1, "[%s][%3s][%-3s][%s][%.1s]\n", {65.9, 'b', "c", {}, "xyz"})
printf(1, "0123456789012345678901234567890123456789012345678901234567890123456789" &
          "0123456789012345678901234567890123456789%d|\n", 42)
puts(1, sprintf("%d%%%s%%", {50, "x"}) & "\n")
printf(1, "%s|%s\n", {"a\tb", "end"})
-- a run C formatting refuses (misplaced flags, a second point) is written
-- as it stands
printf(1, "[%5-3d][%1.2.3f][%d]\n", {1, 2, 3})
