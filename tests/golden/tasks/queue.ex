-- Queues between tasks: a put wakes the task that has waited longest, a
-- get waits (not runnable) until a put, a close or its time-out, a closed
-- queue hands out what it still holds, and task_sleep lets the others run.
include std.e
integer q
q = queue_new()

procedure producer(integer n)
    for i = 1 to n do
        task_sleep(0.05)
        queue_put(q, i * 10)
        printf(1, "put %d (%d waiting items)\n", {i * 10, queue_length(q)})
    end for
    queue_close(q)
    puts(1, "closed\n")
end procedure

procedure consumer(sequence name)
    object r
    while 1 do
        r = queue_get(q, NO_TIMEOUT)
        if r[1] = QUEUE_CLOSED then
            printf(1, "%s: the queue is closed\n", {name})
            exit
        end if
        printf(1, "%s got %d\n", {name, r[2]})
    end while
end procedure

task_schedule(task_create(routine_id("producer"), {4}), 1)
task_schedule(task_create(routine_id("consumer"), {"first"}), 1)
task_schedule(task_create(routine_id("consumer"), {"second"}), 1)

while length(task_list()) > 1 do
    task_sleep(0.01)
end while

-- The main task waits for an item that never comes, until its time-out.
atom t0
t0 = time()
? queue_get(queue_new(), 0.3)
? time() - t0 >= 0.29

-- Items put before a close are still got after it; then QUEUE_CLOSED.
q = queue_new()
queue_put(q, "a")
queue_put(q, {1, {2}})
queue_close(q)
queue_close(q)
? queue_get(q, 0)
? queue_get(q, NO_TIMEOUT)
? queue_get(q, 5)
? {QUEUE_ITEM, QUEUE_TIMEOUT, QUEUE_CLOSED, queue_length(q)}

-- A time-out of 0 on an empty queue answers at once; task_sleep(0) yields.
q = queue_new()
? queue_get(q, 0)
task_sleep(0)
t0 = time()
task_sleep(0.2)
? time() - t0 >= 0.19
