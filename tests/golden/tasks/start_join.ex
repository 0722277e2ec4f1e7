-- task_start creates and schedules in one call; task_join and task_wait_all
-- wait until tasks have ended, the other tasks running meanwhile: in the
-- main task, in other tasks, several waiting for one, for tasks already
-- ended (also once their entry is reused), for a task not yet scheduled.
include std.e

procedure worker(sequence name, integer steps)
    for i = 1 to steps do
        printf(1, "%s %d\n", {name, i})
        task_yield()
    end for
end procedure

procedure sleeper(atom seconds)
    task_sleep(seconds)
    puts(1, "sleeper wakes\n")
end procedure

procedure waiter(sequence name, atom t)
    task_join(t)
    printf(1, "%s sees the end\n", {name})
end procedure

procedure late_schedule(atom t)
    task_sleep(0.02)
    puts(1, "scheduling the late task\n")
    task_schedule(t, 1)
end procedure

atom a, b, c, w1, w2
-- the order of task_create and task_schedule, one run a turn
a = task_start(routine_id("worker"), {"a", 2})
b = task_start(routine_id("worker"), {"b", 3})
? {task_status(a), task_status(b)}
task_join(a)
puts(1, "a has ended\n")
? task_status(a)
task_wait_all({a, b})
puts(1, "b has ended too\n")
task_wait_all({})
task_join(a)
task_wait_all({b, a, b})
puts(1, "ended tasks: no wait\n")
-- the next task created takes the first ended task's entry: the old id
-- still means a task that has ended
c = task_create(routine_id("worker"), {"never scheduled", 1})
task_join(a)
puts(1, "an ended task whose entry is reused: no wait\n")

-- two tasks wait for a third; the main task waits for both
c = task_start(routine_id("sleeper"), {0.02})
w1 = task_start(routine_id("waiter"), {"w1", c})
w2 = task_start(routine_id("waiter"), {"w2", c})
task_wait_all({w1, w2})
puts(1, "both waiters have ended\n")

-- a created task runs only once scheduled; its waiter waits until then
c = task_create(routine_id("worker"), {"late", 1})
w1 = task_start(routine_id("late_schedule"), {c})
task_join(c)
puts(1, "the late task has ended\n")


-- the Russian names
дело_дождаться(дело_начать(routine_id("worker"), {"д", 1}))
дело_дождаться_всех({дело_начать(routine_id("worker"), {"е", 2}), дело_начать(routine_id("worker"), {"ж", 1})})
puts(1, "done\n")
