-- Truth of conditions, if/elsif/else, short-circuit and/or.
atom z, nan
sequence s
z = 0.0
if z then puts(1, "true\n") else puts(1, "false\n") end if
z = 0.1
if z then puts(1, "true\n") else puts(1, "false\n") end if
nan = -(1e308 * 10) + (1e308 * 10)
if nan then puts(1, "nan true\n") else puts(1, "nan false\n") end if
function noisy(integer v)
    printf(1, "<%d>", v)
    return v
end function
if noisy(0) and noisy(1) then puts(1, "yes") end if
puts(1, "\n")
if noisy(1) or noisy(0) then puts(1, "yes") end if
puts(1, "\n")
integer r
r = noisy(0) and noisy(1)
printf(1, " %d\n", r)
r = noisy(2) or noisy(1)
printf(1, " %d\n", r)
r = noisy(1) and noisy(5)
printf(1, " %d\n", r)
for i = 1 to 4 do
    if i = 1 then puts(1, "one ")
    elsif i = 2 then puts(1, "two ")
    elsif i < 4 then puts(1, "three ")
    else puts(1, "other ")
    end if
end for
puts(1, "\n")
s = "abc"
if length(s) = 3 and s[1] = 'a' then puts(1, "ok\n") end if
if not (1.5 < 1) then puts(1, "ok2\n") end if
