-- task_schedule(t, 2.7) gives the task 2 runs a turn
procedure counter(sequence name)
    for i = 1 to 4 do
        printf(1, "%s%d ", {name, i})
        task_yield()
    end for
end procedure

atom t
t = task_create(routine_id("counter"), {"T"})
task_schedule(t, 2.7)
for i = 1 to 4 do
    printf(1, "main%d ", i)
    task_yield()
end for
puts(1, "\n")
