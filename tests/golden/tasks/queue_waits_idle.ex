-- A producer that sleeps between items and a consumer waiting in
-- queue_get, while the main task waits for the total: no task is runnable
-- most of the time, and the process sleeps instead of spinning. Its CPU
-- time (user and system, from /proc/self/stat, in clock ticks) stays a
-- small part of the wall time (a generous bound, not a measurement).
include include/cpu_time.e
integer items, totals
items = queue_new()
totals = queue_new()

procedure producer(integer n)
    for i = 1 to n do
        task_sleep(0.15)
        queue_put(items, i)
    end for
    queue_close(items)
end procedure

procedure consumer()
    object r
    integer total
    total = 0
    while 1 do
        r = queue_get(items, NO_TIMEOUT)
        if r[1] = QUEUE_CLOSED then
            exit
        end if
        total += r[2]
    end while
    queue_put(totals, total)
end procedure

atom wall, cpu
wall = time()
cpu = cpu_seconds()
task_schedule(task_create(routine_id("producer"), {8}), 1)
task_schedule(task_create(routine_id("consumer"), {}), 1)
? queue_get(totals, NO_TIMEOUT)
wall = time() - wall
cpu = cpu_seconds() - cpu
? wall >= 1.1
? cpu < wall / 4
