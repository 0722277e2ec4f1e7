-- a created but never scheduled task never runs; it counts as suspended
procedure never(integer x)
    printf(1, "must not run %d\n", x)
end procedure

atom t
t = task_create(routine_id("never"), {1})
? t
? task_status(t)
task_yield()
task_yield()
? task_list()
puts(1, "done\n")
