-- time-shared tasks: new tasks go to the head of the list, so after the main
-- task the runs go C, B, A; then all are refilled and the last of the list,
-- the main task, runs again
procedure run(sequence name)
    for i = 1 to 3 do
        printf(1, "%s%d ", {name, i})
        task_yield()
    end for
end procedure

atom a, b, c
a = task_create(routine_id("run"), {"A"})
b = task_create(routine_id("run"), {"B"})
c = task_create(routine_id("run"), {"C"})
print(1, {a, b, c})
puts(1, "\n")
task_schedule(a, 1)
task_schedule(b, 1)
task_schedule(c, 1)
for i = 1 to 5 do
    printf(1, "main%d ", i)
    task_yield()
end for
puts(1, "\n")
print(1, {task_status(a), task_status(b), task_status(c), task_self()})
puts(1, "\n")
print(1, task_list())
puts(1, "\n")
