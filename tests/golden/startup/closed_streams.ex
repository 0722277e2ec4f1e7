-- Started with standard input, output or error closed, the interpreter
-- still runs; what the program writes to a closed stream is lost rather
-- than landing in the first file opened, such as the error report.
constant interpreter = command_line()
integer fn, status
object line

fn = open("child.ex", "w")
puts(fn, "puts(1, \"output\\n\") puts(2, \"error\\n\") ? gets(0)\n")
puts(fn, "sequence s  s = {}  ? s[1]\n")
close(fn)

procedure run(sequence redirections)
    system("rm -f ex.err", 2)
    status = system_exec("'" & interpreter[1] & "' child.ex " & redirections, 2)
    printf(1, "%s: status %d\n", {redirections, status})
    fn = open("ex.err", "r")
    line = gets(fn)
    while sequence(line) and not equal(line, "\n") do
        puts(1, "  " & line)
        line = gets(fn)
    end while
    close(fn)
end procedure

run(">&- 2>/dev/null")
run("<&- >/dev/null 2>&-")
run("<&- >&- 2>&-")
