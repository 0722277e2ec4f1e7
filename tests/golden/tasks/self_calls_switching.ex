-- Two tasks and the main program call the same routine from itself, deep
-- enough that their stacks of saved cells grow while the others wait
-- there, switching every few levels on the way down and up: each
-- activation gets back its own parameters, private and temporaries.
function climb(integer n, integer who)
    sequence mine
    mine = {who, n}
    if remainder(n, 37) = 0 then
        task_yield()
    end if
    if n = 0 then
        return who
    end if
    n = climb(n - 1, who) + n * 0
    if remainder(mine[2], 41) = 0 then
        task_yield()
    end if
    if mine[1] != who or n != who then
        printf(1, "task %d: level %d got back %d\n", {who, mine[2], n})
    end if
    return n
end function

procedure job(integer who, integer depth)
    printf(1, "job %d: %d\n", {who, climb(depth, who)})
end procedure

atom a, b
a = task_create(routine_id("job"), {1, 1500})
b = task_create(routine_id("job"), {2, 4000})
task_schedule(a, 1)
task_schedule(b, 1)
printf(1, "main: %d\n", climb(2500, 3))
while length(task_list()) > 1 do
    task_yield()
end while
