-- Every builder works in place only on a sequence no one else holds: a
-- copy taken before the change, at any depth, keeps its value.
function id(object x) return x end function
procedure check(sequence what, object got, object expected)
    if not equal(got, expected) then
        printf(1, "%s: wrong\n", {what})
        ? got
    end if
end procedure

sequence s, t, u, inner
inner = id({7, 8})
s = id({1, 2, 3})
for i = 1 to 20 do s = append(s, inner) end for  -- private, with spare room
t = s
s = append(s, 0)
check("append", t, {1, 2, 3} & repeat({7, 8}, 20))
check("appended", s[$], 0)
t = s
s = prepend(s, -1)
s = prepend(s, -2)
check("prepend", t[1..4], {1, 2, 3, {7, 8}})
check("prepended", s[1..3], {-2, -1, 1})
u = s
s = s & {9, 9}
check("concat", length(u), 26)
check("concatenated", s[$-1..$], {9, 9})
u = s
s = s & s
check("self concat", u, s[1..length(u)])
check("self concat tail", u, s[length(u) + 1..$])
u = s
s = s[3..$-2]
check("tail slice", u[1..3], {-2, -1, 1})
check("sliced", s[1..2], {1, 2})
u = s
s[1..2] = {{5}, {6}}
check("slice assignment", u[1..2], {1, 2})
check("assigned", s[1..2], {{5}, {6}})
s[3..4] = inner
check("assigned inner", s[3..4], {7, 8})
inner[1] = 0
check("inner after assignment", s[3..4], {7, 8})
check("inner elements", s[5], {7, 8})
-- a private sequence sliced in place, then grown again in both directions
s = id(repeat(1, 10))
s = s[2..9]
for i = 1 to 30 do s = prepend(s, i) s = append(s, -i) end for
check("regrown", {length(s), s[1], s[31], s[38], s[$]}, {68, 30, 1, 1, -30})
-- nested: changing an element's slice copies only that element
s = {{1, 2, 3}, {4, 5, 6}}
t = s
s[2][1..2] = 0
check("nested original", t, {{1, 2, 3}, {4, 5, 6}})
check("nested changed", s, {{1, 2, 3}, {0, 0, 6}})
puts(1, "done\n")
