-- Every task left waits in queue_get with no time-out, and nothing can put
-- or close: the run stops instead of sleeping for ever.
include std.e
integer q
q = queue_new()
procedure consumer()
    ? queue_get(q, NO_TIMEOUT)
end procedure
task_schedule(task_create(routine_id("consumer"), {}), 1)
task_sleep(0.05)
puts(1, "main waits\n")
? queue_get(q, NO_TIMEOUT)
