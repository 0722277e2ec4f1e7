-- a task whose procedure returns is dead: status -1, its id never reused,
-- its table entry reused by the next task
procedure quick(integer x)
    printf(1, "quick %d\n", x)
end procedure

atom t1, t2, t3
t1 = task_create(routine_id("quick"), {1})
task_schedule(t1, 1)
? task_status(t1)
task_yield()
? task_status(t1)
t2 = task_create(routine_id("quick"), {2})
t3 = task_create(routine_id("quick"), {3})
? {t2, t3}
? task_list()
task_schedule(t3, 1)
task_schedule(t2, 1)
task_yield()
? task_list()
? task_status(99)
-- an ended task stays ended
task_schedule(t3, 1)
task_suspend(t2)
task_yield()
? {task_status(t2), task_status(t3)}
