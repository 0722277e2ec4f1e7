-- Tasks: three cooperative tasks take turns, each giving way after every step.

procedure worker(sequence name, integer steps)
    for i = 1 to steps do
        printf(1, "%-6s step %d of %d\n", {name, i, steps})
        task_yield()
    end for
    printf(1, "%-6s done\n", {name})
end procedure

atom alpha, beta, gamma
alpha = task_create(routine_id("worker"), {"alpha", 3})
beta = task_create(routine_id("worker"), {"beta", 2})
gamma = task_create(routine_id("worker"), {"gamma", 4})

-- Time-shared: each task runs once per turn (beta twice).
task_schedule(alpha, 1)
task_schedule(beta, 2)
task_schedule(gamma, 1)

-- The main program is a task too; it gives way until it is the only one left.
while length(task_list()) > 1 do
    task_yield()
end while
puts(1, "all tasks finished\n")
