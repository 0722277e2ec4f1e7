-- append, prepend, & and repeat, in place and by copying.
procedure show(object x)
    print(1, x)
    puts(1, "\n")
end procedure

sequence s, t, x
s = {}
for i = 1 to 1000 do
    s = append(s, i)
end for
show({length(s), s[1], s[500], s[1000]})
t = s
s = append(t, 0)
show({length(t), length(s), s[1001]})
s = prepend({}, 1)
s = prepend(s, 2)
s = prepend(s, {3})
show(s)
x = {1, 2}
x = x & x
show(x)
x = x & x
show(x)
x = x[1..1]
x = x & x
show(x)
show("ab" & 'c')
show('a' & "bc")
show(1 & 2)
show({} & {})
show({1} & {{2}} & 3 & "de")
show(repeat(0, 0))
show(repeat('x', 2.7))
show(repeat({1, 2}, 3))
t = "abc"
s = t
s &= "d"
show({t, s})
