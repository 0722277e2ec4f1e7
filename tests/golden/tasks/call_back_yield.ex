-- Yielding inside a call-back while no other task is inside C: one task's
-- qsort comparison yields to the main task and to a task that only counts;
-- each resumes where it was and the array comes back sorted.
include include/qsort_tasks.e
integer counted
counted = 0
procedure counter()
    while 1 do
        counted += 1
        task_yield()
    end while
end procedure
atom sorter, count_task
count_task = task_create(routine_id("counter"), {})
task_schedule(count_task, 1)
sorter = task_create(routine_id("sort_task"), {{5, 3, 9, 1, 7, 2, 8}})
task_schedule(sorter, 1)
while task_status(sorter) != -1 do
    task_yield()
end while
task_suspend(count_task)
? counted > 5
