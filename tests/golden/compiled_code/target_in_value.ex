-- A store through several subscripts whose value holds the target itself
-- (or a sequence on the path to the stored element) stores a copy of the
-- old contents, never a sequence that contains itself; and a routine run
-- during the right-hand side that replaces the target leaves no dangling
-- element behind.
without warning
sequence x, saved
function same(object a)
    return a
end function
function wrapped()
    return {x}
end function
x = {{1, 2}, {3, 4}}
x[1][2] = {x}
print(1, x) puts(1, "\n")
x = {{1, 2}, {3, 4}}
x[1][2] = same(x)
print(1, x) puts(1, "\n")
x = {{1, 2}, {3, 4}}
x[1][2] = wrapped()
print(1, x) puts(1, "\n")
x = {{1, 2}, {3, 4}}
x[1][2] &= {x}
print(1, x) puts(1, "\n")
x = {{{1}}, {2}}
x[1][1][1] = {x[1]}
print(1, x) puts(1, "\n")
x = {{1, 2}, {3, 4}}
x[2][1..2] = {x, x[2]}
print(1, x) puts(1, "\n")
-- the right-hand side reads the target at full depth: no copy is needed
x = {{1, 2}, {3, 4}}
x[1][2] = x[1][2] & x[2][1]
print(1, x) puts(1, "\n")
-- a type check inside a called function replaces the target
type wipe(object o)
    x = repeat(7, 3)
    return 1
end type
function checked()
    wipe w
    w = 5
    return 9
end function
x = {{1, 2}, {3, 4}}
saved = x
x[1][2] = checked()
print(1, {x, saved}) puts(1, "\n")
-- private targets
procedure p()
    sequence y
    y = {{1, 2}, {3, 4}}
    y[2][2] = {y}
    print(1, y) puts(1, "\n")
    y[1][1] = same(y)
    print(1, y) puts(1, "\n")
end procedure
p()
