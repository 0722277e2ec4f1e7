-- A wrong use of an option gets a one-line reason and exit status 2; each
-- case runs the interpreter again.
constant interpreter = command_line()
integer fn
object line

procedure run(sequence args)
    printf(1, "%s: ", {args})
    fn = system_exec("'" & interpreter[1] & "' " & args & " > run.out 2>&1 < /dev/null", 2)
    printf(1, "status %d\n", floor(fn / 256))  -- system_exec gives the wait status
    fn = open("run.out", "r")
    while 1 do
        line = gets(fn)
        if atom(line) then
            exit
        end if
        puts(1, "  " & line)
    end while
    close(fn)
end procedure

run("--check")
run("--il")
run("--check a.ex b.ex")
run("--help me")
run("--version 2")
