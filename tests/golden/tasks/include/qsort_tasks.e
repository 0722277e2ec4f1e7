-- Tasks that each sort an array with the C library's qsort through a
-- comparison that yields.
constant INT = #01000004, POINTER = #02000008, ULONG = #02000008
constant qsort = machine_func(51, {machine_func(50, "libc.so.6"), "qsort", {POINTER, ULONG, ULONG, POINTER}, 0})

function by_value(atom a, atom b)
    integer x, y
    x = peek4s(a)
    y = peek4s(b)
    task_yield()
    return (x > y) - (x < y)
end function
constant compare_id = machine_func(52, {routine_id("by_value"), {POINTER, POINTER}, INT})

global procedure sort_task(sequence data)
    atom p
    p = machine_func(16, 4 * length(data))
    poke4(p, data)
    c_proc(qsort, {p, length(data), 4, compare_id})
    printf(1, "task %d: ", task_self())
    ? peek4s({p, length(data)})
end procedure

-- n tasks, each sorting its own array; the main task yields until they end.
global procedure sort_in_tasks(integer n)
    for i = 1 to n do
        task_schedule(task_create(routine_id("sort_task"), {{5, 3, 9, 1, 7} * i}), 1)
    end for
    while length(task_list()) > 1 do
        task_yield()
    end while
    puts(1, "all sorted\n")
end procedure
