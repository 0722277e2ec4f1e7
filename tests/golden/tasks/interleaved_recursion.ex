-- Three tasks and the main program are inside the same recursive function at
-- once, yielding at every level on the way down and up (also inside a loop):
-- each activation gets back its own parameters, privates and loop variable
-- whichever tasks ran in between, and tasks that end or start meanwhile
-- disturb none of the others.
function walk(integer n, sequence tag)
    integer here, r
    sequence path
    here = n * 7
    path = tag & sprintf(".%d", n)
    task_yield()
    if n = 0 then
        return here
    end if
    for i = 1 to 2 do
        task_yield()
        if i < 1 or i > 2 then
            printf(1, "%s: loop variable lost: %d\n", {path, i})
        end if
    end for
    r = here + walk(n - 1, tag)
    task_yield()
    if here != n * 7 or not equal(path, tag & sprintf(".%d", n)) then
        printf(1, "%s: wrong values after the return (here %d)\n", {path, here})
    end if
    return r
end function

procedure job(sequence tag, integer n)
    printf(1, "%s ends: %d\n", {tag, walk(n, tag)})
end procedure

atom a, b, c, d
a = task_create(routine_id("job"), {"a", 2})
b = task_create(routine_id("job"), {"b", 9})
c = task_create(routine_id("job"), {"c", 5})
task_schedule(a, 1)
task_schedule(b, 1)
task_schedule(c, 1)
printf(1, "main ends: %d\n", walk(4, "main"))
-- a runs out first; a late task takes its place while b and c are still deep
d = task_create(routine_id("job"), {"d", 3})
task_schedule(d, 1)
while length(task_list()) > 1 do
    task_yield()
end while
puts(1, "all done\n")
