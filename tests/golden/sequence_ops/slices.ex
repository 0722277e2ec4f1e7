-- Slices on both sides of an assignment.
procedure show(object x)
    print(1, x)
    puts(1, "\n")
end procedure

sequence s, t
s = {10, 20, 30}
show(s[4..3])
show(s[1..0])
show(s[2..1])
show(s[2.9..3.2])
show(s[1..$])
s = {1, 2, 3, 4, 5, 6, 7, 8}
s = s[3..5]
show(s)
s = prepend(s, 2)
show(s)
s = {1, 2, 3, 4}
s[1..3] = 0
show(s)
s[2..3] = {{9}, 8}
show(s)
s[5..4] = {}
show(s)
t = s
t[1..2] = "ab"
show({s, t})
s = {1, {2, 3, 4}}
s[2][1..2] = -1
show(s)
