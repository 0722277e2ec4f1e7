-- With only a real-time task left, the scheduler waits for its next window
-- by sleeping, also for waits under a second: the process's CPU time stays
-- a small part of the wall time (a generous bound, not a measurement).
include include/cpu_time.e
atom wall, cpu
procedure ticker()
    for i = 1 to 6 do
        task_yield()
    end for
    wall = time() - wall
    cpu = cpu_seconds() - cpu
    ? wall >= 1
    ? cpu < wall / 4
end procedure
wall = time()
cpu = cpu_seconds()
task_schedule(task_create(routine_id("ticker"), {}), {0.2, 0.25})
task_suspend(task_self())
task_yield()
