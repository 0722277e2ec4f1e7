-- tasks recurse deep enough to grow their stacks and switch at the bottom
function down(integer n)
    if n = 0 then
        task_yield()
        return 0
    end if
    return 1 + down(n - 1)
end function
procedure job(integer n)
    printf(1, "job %d: %d\n", {n, down(n)})
end procedure
atom a, b
a = task_create(routine_id("job"), {1000})
b = task_create(routine_id("job"), {3000})
task_schedule(a, 1)
task_schedule(b, 1)
while length(task_list()) > 1 do
    task_yield()
end while
