sequence s
integer n
s = {1, {2, 3}, "four"} & 5
s[2][1] += 10
s[3][2..$ - 1] = "OO"
n = length(s[$])
s = append(prepend(s, 0), s[1..n])
for i = 1 to length(s) by 2 do
    if sequence(s[i]) and not atom(s[i]) then
        ? s[i]
    elsif s[i] != 0 xor 1 then
        puts(1, 'x' & "\n\t\"\\")
    else
        exit
    end if
end for
while n > 0 do n -= #1F * 1e-3 end while
