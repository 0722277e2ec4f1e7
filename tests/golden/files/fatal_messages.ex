-- The run-time failures of the file and OS routines, one small program
-- each: every case is written to a file and run by this same interpreter;
-- what is shown is the case's message from ex.err (or its output when it
-- ends normally) and its exit status.
constant interpreter = command_line()
constant cases = {
    "? open(\"x\", \"rw\")",
    "? open(\"x\", \"rbb\")",
    "? open(\"x\", \"rbbb\")",
    "? open(\"x\", \"\")",
    "? open(\"x\", 5)",
    "? open(5, \"r\")",
    "? open(5, 5)",
    "? open(repeat('a', 255), \"r\")",
    "? open(repeat('a', 254), \"r\")",
    "? open({'x', {}}, \"r\")",
    "? gets(1)",
    "? gets(7)",
    "? gets(40)",
    "? gets(-1)",
    "? gets(1.7)",
    "? gets({})",
    "? getc(2)",
    "puts(0, \"x\")",
    "close(40)",
    "close({1})",
    "close(0) ? gets(0)",
    "close(1) puts(1, \"x\")",
    "close(2) puts(2, \"x\") ",
    "? getenv(5)",
    "system(5, 0)",
    "system(\"true\", {})",
    "system(repeat(' ', 1040), 0)",
    "system(repeat(' ', 1035) & \"true\", 2.9) puts(1, \"ran\\n\")",
    "? system_exec(5, 0)",
    "? system_exec(\"true\", \"x\")",
    "? system_exec(\"touch made\" & repeat(' ', 1030), 0) ? open(\"made\", \"r\")"
}
integer fn, status
object line

for i = 1 to length(cases) do
    fn = open("case.ex", "w")
    puts(fn, cases[i] & "\n")
    close(fn)
    system("rm -f ex.err case.out", 2)
    status = system_exec("'" & interpreter[1] & "' case.ex > case.out 2>&1", 2)
    printf(1, "%s\n  status %d: ", {cases[i], status})
    fn = open("ex.err", "r")
    if fn = -1 then
        fn = open("case.out", "r")
    else
        line = gets(fn)   -- the place
    end if
    line = gets(fn)
    while sequence(line) and not equal(line, "\n") do
        puts(1, line)
        line = gets(fn)
    end while
    close(fn)
end for
