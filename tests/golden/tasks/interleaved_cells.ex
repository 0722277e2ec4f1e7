-- two tasks recurse through the same routines, switching at every level:
-- after each return a level sees its own values again, and a for-loop in a
-- recursive routine keeps its own step at every depth
integer walk_id

function step(integer n, integer who)
    integer sum
    sum = 0
    for i = 1 to 9 by n + 1 do
        sum += call_func(walk_id, {0, who}) + i
        if n > 1 and i = 1 then
            sum += call_func(walk_id, {n - 1, who})
        end if
    end for
    return sum + call_func(walk_id, {n, who}) * 2
end function

function walk(integer n, integer who)
    sequence mine
    integer total
    mine = repeat(who, n)
    if n = 0 then
        return 0
    end if
    task_yield()
    total = step(n - 1, who)
    task_yield()
    return total + length(mine) + mine[1] * 100
end function
walk_id = routine_id("walk")

procedure job(integer who)
    printf(1, "task %d: %d\n", {who, walk(4, who)})
end procedure

atom a, b
a = task_create(routine_id("job"), {1})
b = task_create(routine_id("job"), {2})
task_schedule(a, 1)
task_schedule(b, 1)
job(3)
while length(task_list()) > 1 do
    task_yield()
end while
