-- Starting a task in one call, and waiting for tasks to end.
--
-- A task waiting for others is not runnable: the scheduler passes it by
-- until one of them ends, and with no task to run the interpreter sleeps.
-- The interpreter's part is machine_func(86, task ids): the current task
-- waits, from its next task_yield on, until the first of those tasks that
-- has not ended ends; 0 when every one has ended.

constant WAIT_FOR_END = 86

-- A sequence of task ids.
type task_ids(object s)
    if atom(s) then
        return 0
    end if
    for i = 1 to length(s) do
        if not atom(s[i]) then
            return 0
        end if
    end for
    return 1
end type

-- A new task running the procedure `routine` with the arguments `args`,
-- scheduled time-shared with one run a turn (it starts at the next
-- task_yield); its id.
global function task_start(integer routine, sequence args)
    atom t
    t = task_create(routine, args)
    task_schedule(t, 1)
    return t
end function

global function дело_начать(integer routine, sequence args)
    return task_start(routine, args)
end function

-- Waits until every task of `tasks` has ended, while the others run.
global procedure task_wait_all(task_ids tasks)
    while machine_func(WAIT_FOR_END, tasks) do
        task_yield()
    end while
end procedure

global procedure дело_дождаться_всех(task_ids tasks)
    task_wait_all(tasks)
end procedure

-- Waits until the task `t` has ended, while the others run.
global procedure task_join(atom t)
    task_wait_all({t})
end procedure

global procedure дело_дождаться(atom t)
    task_join(t)
end procedure
