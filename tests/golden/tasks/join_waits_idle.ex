-- The main task waits in task_wait_all for two tasks that sleep between
-- steps, and a third task waits in task_join for one of them: most of the
-- time no task is runnable, and the process sleeps instead of spinning. Its
-- CPU time (user and system, from /proc/self/stat, in clock ticks) stays a
-- small part of the wall time (a generous bound, not a measurement).
include include/cpu_time.e

procedure napper(integer steps)
    for i = 1 to steps do
        task_sleep(0.15)
    end for
end procedure

procedure watcher(atom t)
    task_join(t)
    puts(1, "the watched task has ended\n")
end procedure

atom wall, cpu, a, b, w
wall = time()
cpu = cpu_seconds()
a = task_start(routine_id("napper"), {8})
b = task_start(routine_id("napper"), {4})
w = task_start(routine_id("watcher"), {a})
task_wait_all({a, b, w})
wall = time() - wall
cpu = cpu_seconds() - cpu
? wall >= 1.1
? cpu < wall / 4
