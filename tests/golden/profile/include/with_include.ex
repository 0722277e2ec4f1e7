with profile
include profiled_lib.e
integer t
t = 0
for i = 1 to 3 do
    t += twice(i)
end for
? t
