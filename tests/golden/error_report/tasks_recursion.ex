-- two tasks recurse through the same function and one fails: each task's
-- block shows, for every activation, that activation's own values
function down(integer n, integer who)
    sequence s
    s = repeat(who, n)
    if n < 3 then
        task_yield()
        return down(n + 1, who)
    end if
    task_yield()
    if who = 2 then
        return s[10]
    end if
    task_yield()
    return n
end function

procedure worker(integer who)
    integer r
    r = down(1, who)
end procedure

atom t1, t2
t1 = task_create(routine_id("worker"), {1})
t2 = task_create(routine_id("worker"), {2})
task_schedule(t1, 1)
task_schedule(t2, 1)
while 1 do
    task_yield()
end while
