-- An option is only an option as the first argument and in its exact
-- spelling: a program named like one runs when given with a path or its
-- extension, and an option after the program is the program's argument.
constant interpreter = command_line()
integer fn
object line

procedure write_file(sequence name, sequence text)
    fn = open(name, "w")
    puts(fn, text)
    close(fn)
end procedure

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

constant show_arguments = "sequence cl\ncl = command_line()\nfor i = 2 to length(cl) do\n"
                          & "    puts(1, cl[i] & \"\\n\")\nend for\n"
write_file("--help.ex", show_arguments)
write_file("--check.exu", show_arguments)
write_file("-.ex", show_arguments)
write_file("args.ex", show_arguments)

run("./--help")
run("--help.ex --version")
run("./--check")
run("./- a")
run("args.ex --help --check x")
run("' --help'")
