with profile
integer sum
sum = 0
for i = 1 to 1000 do
    sum += i
end for
if sum = 0 then
    puts(1, "never\n")
end if
profile(0)
for i = 1 to 10 do
    sum += 1
end for
profile(1)
without profile
sum = sum + 1
with profile
? sum
