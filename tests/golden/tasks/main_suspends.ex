-- when every other task has ended and the main task suspends itself and
-- yields, the program ends normally
procedure helper(integer n)
    for i = 1 to n do
        printf(1, "helper %d\n", i)
        task_yield()
    end for
end procedure

atom t
t = task_create(routine_id("helper"), {2})
task_schedule(t, 1)
task_yield()
task_yield()
task_yield()
? task_status(t)
task_suspend(task_self())
? task_status(0)
task_yield()
puts(1, "not reached\n")
