-- Values that share blocks: every change through one name leaves the others
-- as they were, whatever the target's depth and whatever the right-hand side
-- shares with it; at file level and in a routine.
sequence a, b, c
a = {1, {2, 3}, "abc"}
b = a
a[2][1] = a
? a
? b
a = {1, 2, 3}
a[1..3] = a
? a
a = {1, 2, 3}
a &= a
? a
a = {{1, 2}, {3, 4}}
a[1] &= a[2]
? a
a = {{1, 2}, {3, 4}}
b = a[1]
a[1][1] += 10
? {a, b}
a = {{1, 2}, {3, 4}}
a[2][1..2] = a
? a
a = {{1, 2}, {3, 4}}
a[1][2] = a[1]
? a
a = repeat(repeat(0, 2), 2)
a[1][1] = 5
? a
a = {1, 2, 3}
a = a[2..3]
? a
a = {{1, 2, 3}}
a = a[1]
? a
a = {{1, 2, 3}}
a[1] = a[1][2..3]
? a
c = "xyz"
a = {c, c}
a[1][1] = 'A'
? {a, c}
a = {1, 2}
b = append(a, a)
a = append(a, 3)
? {a, b}
a = {1, 2}
a = prepend(a, a)
? a
function f(sequence s)
    s[1] = 9
    return s
end function
a = {1, 2}
b = f(a)
? {a, b}
a = {{{1}}}
b = a[1][1]
a[1][1][1] = 2
? {a, b}
a = {0, 0}
for i = 1 to 2 do
    a[i] = a
end for
? a
procedure more()
sequence s, t
object x
integer i
s = {1, 2, 3, 4, 5}
? s[1.5..2.9]
? s[$..$]
s[2..1] = {}
? s
s[6..5] = {}
? s
t = {s, s}
t[1][2..3] += 100
? t
t[2][$] -= 1
? t
t[2][$-1..$] *= 2
? t
x = {1, 2}
x[1] += x[2]
? x
x = {{1, 2}, {3, 4}}
x[2][1] = x[2]
? x
x[1][2] = x
? x
x = "abc"
x[2] = 1.5
? x
x[3] = {}
? x
i = 2
x = {{0,0},{0,0}}
x[i][i] = i
x[i][i-1] += 1.5
? x
s = {}
for k = 1 to 1000 do
    s &= k
end for
? length(s)
s = repeat(0, 3)
s[1] = s
s[2] = s
? s
end procedure
more()
