-- Multi-level targets whose first subscript is computed: the index's
-- temporary is taken again for the element slot or the copy of the target.
sequence x, y
atom h
function f()
    return 2
end function
x = {{1,2,3},{4,5,6}}
x[f()][2] = x[1]
? x
h = 1.5
x[h + 0.7][h * 2] = x[2]
? x
x[h + 0.7][1] += f()
? x
y = x
x[h + 0.5][h + 1.5] = {x[2][1], 0}
? {x, y}
procedure p()
    x = {{1,2,3},{4,5,6}}
    x[f()][f()] *= f() + 1
    x[f() - 1][f()..3] += f()
    ? x
end procedure
p()
