-- A for-loop's end instruction is specialised for the types and direction of
-- the activation that enters it. Another activation of the same routine that
-- is suspended in the loop (recursion, another task) must keep working when a
-- newer one enters the same loop with other types or the other direction.
procedure walk(object first, object last, object step, integer depth)
    for i = first to last by step do
        if depth > 0 and i = first then
            if integer(first) then
                walk(first + 0.5, last, step * 1.5, depth - 1)
            else
                walk(last, first, -step, depth - 1)
            end if
        end if
        printf(1, "%d:%g ", {depth, i})
    end for
    puts(1, "| ")
end procedure
walk(1, 3, 1, 1)       -- integers outside, doubles inside
puts(1, "\n")
walk(3.5, 1, -1, 1)    -- doubles counting down outside, integers up inside
puts(1, "\n")
walk(1, 7, 2, 2)       -- three levels, the innermost back to integers
puts(1, "\n")
walk(1, 2, 1, 0)       -- alone again: the integer form
puts(1, "\n")

-- two tasks in the same loop of one routine, one with doubles, one with
-- integers, switching inside the body
procedure counter(object first, object last, object step)
    for i = first to last by step do
        printf(1, "%g ", i)
        task_yield()
    end for
end procedure
atom t1, t2
t1 = task_create(routine_id("counter"), {0.5, 2, 0.5})
t2 = task_create(routine_id("counter"), {10, 7, -1})
task_schedule(t1, 1)
task_schedule(t2, 1)
while task_status(t1) = 1 or task_status(t2) = 1 do
    task_yield()
end while
puts(1, "\n")

-- the loop variable keeps the last value the body saw; the limit is read
-- afresh but the head's copy of it is what the loop compares with
integer n
n = 3
for i = 1 to n do
    n = 10
    printf(1, "%d ", i)
end for
puts(1, "\n")
