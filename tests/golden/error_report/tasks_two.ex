-- a failure in one task while another waits inside its routine: one block
-- for each, the failing task first
procedure worker(integer k)
    integer w
    w = k * 3
    task_yield()
    puts(1, "worker resumed\n")
end procedure

procedure failer(sequence name)
    integer zero
    zero = 0
    task_yield()
    puts(1, name)
    ? 1 / zero
end procedure

atom t1, t2
t1 = task_create(routine_id("worker"), {7})
t2 = task_create(routine_id("failer"), {"boom\n"})
task_schedule(t1, 1)
task_schedule(t2, 1)
while 1 do
    task_yield()
end while
