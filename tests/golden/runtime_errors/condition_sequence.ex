object x
x = {}
if x then
    puts(1, "no\n")
end if
