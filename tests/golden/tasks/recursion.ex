-- two tasks run the same recursive function and switch in the middle of it:
-- each activation gets its own values back
function sum_down(integer n, sequence tag)
    integer here
    here = n * 10
    task_yield()
    if n = 0 then
        return 0
    end if
    return here + sum_down(n - 1, tag & '.')
end function

procedure job(sequence tag, integer n)
    integer r
    r = sum_down(n, tag)
    printf(1, "%s %d\n", {tag, r})
end procedure

atom t1, t2
t1 = task_create(routine_id("job"), {"a", 3})
t2 = task_create(routine_id("job"), {"b", 5})
task_schedule(t1, 1)
task_schedule(t2, 1)
while task_status(t1) = 1 or task_status(t2) = 1 do
    task_yield()
end while
puts(1, "both done\n")
