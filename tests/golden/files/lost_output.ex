-- Output that cannot be written fails the run once, with status 1: at the
-- write, at close or flush, or at the end of the run. A reader that has gone
-- away ends the run quietly, with no report file, as command-line tools end.
-- Each case is a small program run by this same interpreter; shown are its
-- exit status, its standard error and the message of its ex.err.
constant arguments = command_line()
constant interpreter = "'" & arguments[1] & "'"
constant cases = {
    {"for i = 1 to 100000 do puts(1, \"hello world\\n\") end for", "> /dev/full"},
    {"for i = 1 to 100000 do printf(1, \"%d\\n\", i) end for", "> /dev/full"},
    {"integer fn fn = open(\"/dev/full\", \"w\") puts(fn, \"hello\")\nclose(fn) puts(1, \"after\\n\")", ""},
    {"integer fn fn = open(\"/dev/full\", \"w\") puts(fn, 'x')\nmachine_proc(60, fn) puts(1, \"after\\n\")", ""},
    {"integer fn fn = open(\"/dev/full\", \"wb\") print(fn, {1, 2})", ""},
    {"puts(1, \"hello\")", "> /dev/full"},
    {"puts(1, \"hello\") abort(0)", "> /dev/full"},
    {"puts(1, \"hello\") abort(3)", "> /dev/full"},
    {"puts(1, \"hello\")\n? 1/0", "> /dev/full"},
    {"puts(1, \"hello\") close(1) puts(2, \"after\\n\")", "> /dev/full"}
}
constant readers_gone = {
    {"for i = 1 to 100000 do puts(1, \"hello world\\n\") end for", "trap '' PIPE; "},
    {"while 1 do ? 1 end while", "trap '' PIPE; "},
    {"for i = 1 to 100000 do puts(1, \"hello world\\n\") end for", ""}
}
integer fn, status
object line

procedure write_case(sequence program)
    fn = open("case.ex", "w")
    puts(fn, program & "\n")
    close(fn)
    system("rm -f ex.err case.err", 2)
end procedure

-- The lines of a file; of an ex.err only the place and the message (its
-- variables depend on buffer sizes).
procedure show(sequence name, sequence prefix)
    integer lines
    fn = open(name, "r")
    if fn = -1 then
        printf(1, "  no %s\n", {name})
        return
    end if
    lines = 0
    line = gets(fn)
    while sequence(line) and not (equal(name, "ex.err") and lines > 0 and equal(line, "\n")) do
        puts(1, prefix & line)
        lines += 1
        line = gets(fn)
    end while
    close(fn)
end procedure

for i = 1 to length(cases) do
    write_case(cases[i][1])
    status = system_exec(interpreter & " case.ex " & cases[i][2] & " 2> case.err", 2)
    printf(1, "%s  %s\n  status %d\n", {cases[i][1], cases[i][2], status})
    show("case.err", "  stderr: ")
    show("ex.err", "  ex.err: ")
end for

-- The reader takes five bytes and goes; the writer finds the pipe closed
-- (as a write error when SIGPIPE is ignored, else by the signal).
for i = 1 to length(readers_gone) do
    write_case(readers_gone[i][1])
    system(readers_gone[i][2] & "{ " & interpreter & " case.ex 2> case.err; echo $? > status.txt; } | head -c 5 > /dev/null", 2)
    printf(1, "%s  (%s| head)\n", readers_gone[i])
    show("status.txt", "  status ")
    show("case.err", "  stderr: ")
    show("ex.err", "  ex.err: ")
end for
