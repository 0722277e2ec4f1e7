with profile
sequence empty
empty = {}
procedure step(integer n)
    if n = 3 then
        ? empty[n]
    end if
end procedure

for i = 1 to 5 do
    step(i)
end for
