-- while the clock is stopped a real-time task runs only as a last resort
procedure tick()
    puts(1, "tick\n")
end procedure

atom t
integer loops
t = task_create(routine_id("tick"), {})
task_schedule(t, {0, 0})
task_clock_stop()
loops = 0
for i = 1 to 5 do
    task_yield()
    loops += 1
end for
? task_status(t)
task_clock_start()
task_yield()
? task_status(t)
