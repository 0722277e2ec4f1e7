-- crash routines of every shape run; one that yields does not let other tasks run
procedure as_proc(object x)
    printf(1, "procedure handler %d\n", x)
end procedure
function no_args()
    puts(1, "no-argument handler\n")
    return 0
end function
function yields(object x)
    task_yield()
    puts(1, "yielding handler went on\n")
    return x
end function
machine_proc(66, routine_id("as_proc"))
machine_proc(66, routine_id("no_args"))
machine_proc(66, routine_id("yields"))
atom t
procedure other()
    puts(1, "other task must not run\n")
end procedure
t = task_create(routine_id("other"), {})
task_schedule(t, 1)
? 1/0
