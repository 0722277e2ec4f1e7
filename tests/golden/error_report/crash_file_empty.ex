-- An empty report-file name (given as "" or {}) creates no report, but the
-- failure's message still reaches the screen and the run ends with status 1.
constant interpreter = command_line()
constant names = {"\"\"", "{}"}
integer fn, status
object line

for i = 1 to length(names) do
    fn = open("case.ex", "w")
    puts(fn, "machine_proc(57, " & names[i] & ")\n? 1/0\n")
    close(fn)
    system("rm -f ex.err case.txt", 2)
    status = system_exec("'" & interpreter[1] & "' case.ex > case.txt 2>&1", 2)
    printf(1, "%s: status %d, report file %d\n", {names[i], status, open("ex.err", "r")})
    fn = open("case.txt", "r")
    line = gets(fn)
    while sequence(line) do
        puts(1, "  " & line)
        line = gets(fn)
    end while
    close(fn)
end for
