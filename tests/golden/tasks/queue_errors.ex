-- Wrong arguments to the queue routines and task_sleep fail the type check
-- of the documented parameter, and a get that nothing can ever end stops
-- the run; each case runs as a program of its own and shows the first lines
-- of its report (the library's file and line left out).
constant interpreter = command_line()
constant cases = {
    "integer q q = queue_new() queue_close(q) queue_put(q, 1)",
    "queue_put(7, 1)",
    "? queue_get(queue_new(), -2)",
    "? queue_get(queue_new(), {})",
    "? queue_get(0, 0)",
    "queue_close(1.5)",
    "? queue_length({})",
    "task_sleep(-1)",
    "task_sleep(\"a\")",
    "? queue_get(queue_new(), NO_TIMEOUT)"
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
