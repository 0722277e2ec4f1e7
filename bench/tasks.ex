-- Two tasks deep in the same recursive function at once: each recurses to the
-- bottom and yields there, so every return of one runs while the other's
-- activations wait saved. The cost of a return must not grow with the depth
-- of the other task.

constant DEPTH = 20000, ROUNDS = 100

function down(integer n)
    if n = 0 then
        task_yield()
        return 0
    end if
    return 1 + down(n - 1)
end function

atom total
total = 0

procedure job(integer n)
    integer d
    d = down(n)
    total = total + d
end procedure

atom a, b
for round = 1 to ROUNDS do
    a = task_create(routine_id("job"), {DEPTH})
    b = task_create(routine_id("job"), {DEPTH + round})
    task_schedule(a, 1)
    task_schedule(b, 1)
    while task_status(a) = 1 or task_status(b) = 1 do
        task_yield()
    end while
end for

printf(1, "%d returns\n", {total})
