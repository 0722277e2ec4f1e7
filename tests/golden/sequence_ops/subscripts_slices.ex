-- Reading and writing elements and slices, at one and several levels.
sequence s, t
integer i
s = {10, 20, 30, 40, 50}
i = 2
print(1, {s[1], s[i], s[length(s)], s[$], s[1.9]})
puts(1, "\n")
print(1, s[2..4] & s[3..2] & s[$-1..$])
puts(1, "\n")
s[i] = "x"
s[4..5] = {0, 0}
print(1, s)
puts(1, "\n")
t = {{1, 2, 3}, {4, {5, 6}}}
t[2][2][1] = 55
t[1][2..3] = {7, 8}
t[1][1] += 100
t[2][2][2] *= 2
t[2][1..1] = {{9}}
print(1, t)
puts(1, "\n")
s = "hello"
s[1] -= 32
s[2..3] += 1
puts(1, s & '\n')
s = {}
for k = 1 to 5 do
    s = append(s, k)
    s = prepend(s, -k)
end for
print(1, s)
puts(1, "\n")
print(1, {length({}), length("abc"), repeat('z', 3), repeat({}, 2)})
puts(1, "\n")
print(1, {find(3, {1, 2, 3}), find("b", {"a", "b"}), match("lo", "hello"), match("x", "hello")})
puts(1, "\n")
print(1, {1} & 2 & {3, 4} & 5)
puts(1, "\n")
