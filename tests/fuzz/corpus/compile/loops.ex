-- for, while, exit, and the loop variable after the loop.
integer n
atom t
n = 0
for i = 1 to 3 do
    n += i
end for
? n
for i = 3 to 1 do
    puts(1, "never\n")
end for
for i = 5 to 1 by -2 do
    printf(1, "%d ", i)
end for
puts(1, "\n")
-- an increment of 0 counts up forever; exit stops it
n = 0
for i = 7 to 9 by 0 do
    n += 1
    if n = 1000 then
        printf(1, "%d %d\n", {i, n})
        exit
    end if
end for
-- doubles as bounds
t = 0
for x = 0.5 to 2 by 0.5 do
    t += x
end for
? t
for x = 3 to 1.5 by -0.75 do
    printf(1, "%g ", x)
end for
puts(1, "\n")
-- the same loop entered again with integer bounds goes back to integers
procedure count(atom first, atom last, atom step)
    for k = first to last by step do
        printf(1, "%g ", k)
    end for
    puts(1, "\n")
end procedure
count(1, 2, 0.25)
count(1, 4, 1)
count(10, 4, -3)
-- bounds near the end of the integer range
n = 0
for i = 1073741820 to 1073741823 do
    n += 1
end for
? n
n = 0
for i = -1073741822 to -1073741824 by -1 do
    n += 1
end for
? n
-- while with exit and nested loops
n = 0
while 1 do
    n += 1
    for j = 1 to 10 do
        if j = 3 then exit end if
        n += 10
    end for
    if n > 50 then exit end if
end while
? n
-- a NaN increment counts up, and the loop only ends by exit
atom nan
nan = -(1e308 * 10) + (1e308 * 10)
n = 0
for i = 1 to 3 by nan do
    n += 1
    if n = 5 then exit end if
end for
? n
