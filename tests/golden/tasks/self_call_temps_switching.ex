-- Two tasks and the main program deep in the same function calling itself,
-- switching every few levels on the way down: the temporaries the function
-- does not keep across its calls (its arguments, sequences here) hold
-- whatever the last activation of any task left, and every result still
-- comes out right.
include values.e

function grow(sequence s, integer n)
    if n = 0 then
        return s
    end if
    if remainder(n, 53) = 0 then
        task_yield()
    end if
    return grow(s + 1, n - 1) * 1
end function

procedure job(integer who, integer depth)
    printf(1, "job %d: %s\n", {who, sprint(grow({who, {who * 10}}, depth))})
end procedure

atom a, b
a = task_create(routine_id("job"), {1, 700})
b = task_create(routine_id("job"), {2, 1900})
task_schedule(a, 1)
task_schedule(b, 1)
printf(1, "main: %s\n", {sprint(grow({3, {30}}, 1200))})
while length(task_list()) > 1 do
    task_yield()
end while
