-- Wrong arguments to task_start, task_join and task_wait_all fail the type
-- check of the documented parameter or stop the run with task_create's and
-- the wait's own messages, and a wait that nothing can end stops the run;
-- each case runs as a program of its own and shows the first lines of its
-- report (the library's file and line left out, and the line that names
-- the task when there are several).
constant interpreter = command_line()
constant cases = {
    "? task_start(\"p\", {})",
    "procedure p() end procedure ? task_start(routine_id(\"p\"), 5)",
    "? task_start(99, {})",
    "function f() return 0 end function ? task_start(routine_id(\"f\"), {})",
    "procedure p(integer a) end procedure ? task_start(routine_id(\"p\"), {})",
    "task_join({1})",
    "task_join(99)",
    "task_join(1.5)",
    "task_join(task_self())",
    "task_wait_all(5)",
    "task_wait_all({1, {2}})",
    "procedure p() end procedure atom t t = task_start(routine_id(\"p\"), {}) task_wait_all({t, 7})",
    "procedure p() end procedure task_join(task_create(routine_id(\"p\"), {}))",
    "procedure p(atom t) task_join(t) end procedure task_join(task_start(routine_id(\"p\"), {0}))"
}
integer fn, status, at
object line

for i = 1 to length(cases) do
    fn = open("case.ex", "w")
    puts(fn, "include std.e\n" & cases[i] & "\n")
    close(fn)
    system("rm -f ex.err case.out", 2)
    status = system_exec("'" & interpreter[1] & "' case.ex > case.out 2>&1", 2)
    printf(1, "%s\n  status %d: ", {cases[i], status})
    fn = open("ex.err", "r")
    for n = 1 to 2 do
        line = gets(fn)
        if sequence(line) and match("------", line) = 1 then
            line = gets(fn)
        end if
        if atom(line) then
            exit
        end if
        at = match(".e:", line)
        if at then
            at = match(" in ", line)
            line = line[at + 1..$]
        end if
        puts(1, line)
    end for
    close(fn)
end for
