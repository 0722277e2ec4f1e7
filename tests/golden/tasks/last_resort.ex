-- with the clock stopped and no time-shared task able to run, a real-time
-- task runs as a last resort, after the scheduler has waited two seconds
atom start, t

procedure waker()
    atom waited
    waited = time() - start
    if waited >= 1.9 and waited < 5 then
        puts(1, "real-time task ran after the two-second wait\n")
    else
        printf(1, "real-time task ran after %g seconds\n", waited)
    end if
    task_schedule(0, 1)
end procedure

t = task_create(routine_id("waker"), {})
task_schedule(t, {0, 0})
task_clock_stop()
start = time()
task_suspend(task_self())
task_yield()
puts(1, "main task rescheduled by the real-time task\n")
? task_status(t)
