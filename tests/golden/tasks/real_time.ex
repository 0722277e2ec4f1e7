-- real-time tasks run when their window opens, the earliest deadline first;
-- the main task runs while every window is still closed
procedure once(sequence name)
    printf(1, "%s ", {name})
end procedure

atom a, b, c
a = task_create(routine_id("once"), {"A"})
b = task_create(routine_id("once"), {"B"})
c = task_create(routine_id("once"), {"C"})
task_schedule(a, {0.02, 0.5})
task_schedule(b, {0.02, 0.1})
task_schedule(c, {0.02, 0.3})
while length(task_list()) > 1 do
    task_yield()
end while
puts(1, "\n")
