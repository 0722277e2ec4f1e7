-- Every and/or of a condition but the last is tested in its value form, the
-- last one only jumps; the truth table of each chain over all inputs, with
-- the calls a chain must skip made visible.
without warning
object a, b, c
function f(object x)
    puts(1, "f")
    return x
end function
for i = 0 to 1 do
    for j = 0 to 1 do
        for k = 0 to 1 do
            a = i b = j c = k
            printf(1, "%d%d%d ", {i, j, k})
            if a and f(b) and c then puts(1, "T ") else puts(1, "F ") end if
            if a or f(b) or c then puts(1, "T ") else puts(1, "F ") end if
            if a and b or c then puts(1, "T ") else puts(1, "F ") end if
            if a or b and c then puts(1, "T ") else puts(1, "F ") end if
            if a xor b and c then puts(1, "T ") else puts(1, "F ") end if
            if (a and b) or (b and c) then puts(1, "T ") else puts(1, "F ") end if
            while a and b and c do puts(1, "W") exit end while
            while a or b or c do puts(1, "w") exit end while
            puts(1, "\n")
        end for
    end for
end for
-- in a value both sides are evaluated and the result is 0 or 1
? {f(0) and f(2), f(3) or f(0), 0.5 and 2, 0 or 0.0}
-- a condition that is a double or a sequence
if 0.5 and 0.25 then puts(1, "doubles\n") end if
a = {1}
if 0 and a then puts(1, "never\n") else puts(1, "skipped\n") end if
if 1 or a then puts(1, "skipped too\n") end if
if 1 and a then puts(1, "never\n") end if
