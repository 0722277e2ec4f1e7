-- with no time-shared task left to run, the scheduler waits for the next
-- real-time window: a second and more by sleeping, less by reading the clock
atom start, t
integer runs

procedure late_task()
    if time() - start >= 1.45 then
        puts(1, "late task ran after its minimum time\n")
    else
        puts(1, "late task ran too early\n")
    end if
    printf(1, "the repeating task ran %d times\n", runs)
end procedure

procedure repeating(integer n)
    for i = 1 to n do
        runs += 1
        task_yield()
    end for
end procedure

start = time()
t = task_create(routine_id("late_task"), {})
task_schedule(t, {1.5, 1.6})
runs = 0
t = task_create(routine_id("repeating"), {3})
task_schedule(t, {0.05, 0.06})
task_suspend(task_self())
task_yield()
