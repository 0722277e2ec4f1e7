-- Queues between tasks, and task_sleep.
--
-- A queue is a handle (a small integer) into the tables below: its items,
-- oldest first, whether it is closed, and the ids of the tasks waiting in
-- queue_get, oldest first. A waiting task is not runnable: the scheduler
-- skips it until a put or a close wakes it or its time-out passes, and with
-- no task to run it sleeps until the earliest time-out. The interpreter's
-- part is two services: machine_proc(81, seconds) makes the current task
-- wait from its next task_yield on (a negative time: until woken), and
-- machine_proc(82, task id) wakes a waiting task.

global constant QUEUE_ITEM = 0, QUEUE_TIMEOUT = 1, QUEUE_CLOSED = -1, NO_TIMEOUT = -1
global constant ОЧЕРЕДЬ_ЭЛЕМЕНТ = QUEUE_ITEM, ОЧЕРЕДЬ_ВРЕМЯ_ВЫШЛО = QUEUE_TIMEOUT,
                ОЧЕРЕДЬ_ЗАКРЫТА = QUEUE_CLOSED, БЕЗ_СРОКА = NO_TIMEOUT

constant WAIT = 81, WAKE = 82

sequence queue_items, queue_closed, queue_waiters  -- per handle
queue_items = {}
queue_closed = {}
queue_waiters = {}

global type queue(object q)
    -- conditions in a value context are all evaluated: test step by step
    if integer(q) then
        return q >= 1 and q <= length(queue_items)
    end if
    return 0
end type

global type очередь(object q)
    return queue(q)
end type

-- A queue that has not been closed.
type open_queue(object q)
    if queue(q) then
        return not queue_closed[q]
    end if
    return 0
end type

-- Seconds to wait: 0 or more, or NO_TIMEOUT.
type wait_time(object t)
    if atom(t) then
        return t >= 0 or t = NO_TIMEOUT
    end if
    return 0
end type

type seconds(object t)
    if atom(t) then
        return t >= 0
    end if
    return 0
end type

-- The current task waits `t` seconds (for ever when t is NO_TIMEOUT) or
-- until woken, whichever comes first; other tasks run meanwhile. 0 when it
-- cannot wait (while crash routines run, when no task switches).
function wait_at_most(atom t)
    if machine_func(WAIT, t) then
        task_yield()
        return 1
    end if
    return 0
end function

-- The seconds from now until the clock reads `until`; 0 once it has.
function seconds_until(atom until)
    atom left
    left = until - time()
    if left < 0 then
        return 0
    end if
    return left
end function

-- Lets the current task sleep `s` seconds while the other tasks run: it is
-- not runnable until then, and when no task can run the interpreter
-- sleeps. (sleep() stops every task.)
global procedure task_sleep(seconds s)
    atom until
    until = time() + s
    if not wait_at_most(s) then
        return
    end if
    -- Only the program's own machine_proc(82, ...) wakes a sleeping task
    -- early: it sleeps the rest.
    while time() < until do
        if not wait_at_most(seconds_until(until)) then
            return
        end if
    end while
end procedure

global procedure дело_спать(seconds s)
    task_sleep(s)
end procedure

-- A new empty queue, open.
global function queue_new()
    queue_items = append(queue_items, {})
    queue_closed = append(queue_closed, 0)
    queue_waiters = append(queue_waiters, {})
    return length(queue_items)
end function

global function очередь_новая()
    return queue_new()
end function

-- Wakes the task that has waited longest in q, if any.
procedure wake_first(integer q)
    atom t
    if length(queue_waiters[q]) then
        t = queue_waiters[q][1]
        queue_waiters[q] = queue_waiters[q][2..$]
        machine_proc(WAKE, t)
    end if
end procedure

-- Adds x at the end of q, waking the task that has waited longest for an
-- item. The putting task goes on running.
global procedure queue_put(open_queue q, object x)
    queue_items[q] = append(queue_items[q], x)
    wake_first(q)
end procedure

global procedure очередь_положить(open_queue q, object x)
    queue_put(q, x)
end procedure

-- The oldest item of q: {QUEUE_ITEM, x}. While q is empty the task waits,
-- at most `timeout` seconds (NO_TIMEOUT: for ever); then {QUEUE_TIMEOUT, 0}.
-- A closed queue gives its remaining items, then {QUEUE_CLOSED, 0}.
global function queue_get(queue q, wait_time timeout)
    object x, at
    integer waited
    atom until
    if timeout != NO_TIMEOUT then
        until = time() + timeout
    end if
    while length(queue_items[q]) = 0 do
        if queue_closed[q] then
            return {QUEUE_CLOSED, 0}
        end if
        if timeout = NO_TIMEOUT then
            queue_waiters[q] = append(queue_waiters[q], task_self())
            waited = wait_at_most(NO_TIMEOUT)
        else
            if time() >= until then
                return {QUEUE_TIMEOUT, 0}
            end if
            queue_waiters[q] = append(queue_waiters[q], task_self())
            waited = wait_at_most(seconds_until(until))
        end if
        -- woken by a put or a close (which took this task off the list), or
        -- by the time-out (which did not)
        at = find(task_self(), queue_waiters[q])
        if at then
            queue_waiters[q] = queue_waiters[q][1..at - 1] & queue_waiters[q][at + 1..$]
        end if
        if not waited then
            return {QUEUE_TIMEOUT, 0}
        end if
    end while
    x = queue_items[q][1]
    queue_items[q] = queue_items[q][2..$]
    return {QUEUE_ITEM, x}
end function

global function очередь_взять(queue q, wait_time timeout)
    return queue_get(q, timeout)
end function

-- Closes q: no more puts (a put fails its type check), and every task
-- waiting in queue_get wakes; the items already in q can still be got.
-- Closing a closed queue does nothing.
global procedure queue_close(queue q)
    queue_closed[q] = 1
    while length(queue_waiters[q]) do
        wake_first(q)
    end while
end procedure

global procedure очередь_закрыть(queue q)
    queue_close(q)
end procedure

-- The number of items in q.
global function queue_length(queue q)
    return length(queue_items[q])
end function

global function очередь_длина(queue q)
    return queue_length(q)
end function
