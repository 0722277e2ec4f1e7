-- A report file that cannot be created or written never hides the error:
-- the message, the line and the caret reach standard error first, then why
-- the report is missing; a report lost on a full disk is never pointed to.
constant interpreter = command_line()
integer fn, status
object line

procedure write_file(sequence name, sequence text)
    fn = open(name, "w")
    puts(fn, text)
    close(fn)
end procedure

-- Runs the interpreter as `setting` says, in a directory of its own whose
-- ex.err `make_report` sets up, and shows its standard error and status.
procedure run(sequence title, sequence make_report, sequence setting)
    puts(1, title & ":\n")
    system("rm -rf run && mkdir run && cp *.ex *.e run/ && cd run && " & make_report, 2)
    status = system_exec("cd run && " & setting & " '" & interpreter[1] & "' child.ex"
                         & " < /dev/null > /dev/null 2> stderr.txt", 2)
    fn = open("run/stderr.txt", "r")
    line = gets(fn)
    while sequence(line) do
        puts(1, "  " & line)
        line = gets(fn)
    end while
    close(fn)
    printf(1, "  status %d\n", status)
end procedure

write_file("compile_error.ex", "integer x\nx = = 3\n")
write_file("runtime_error.ex", "integer x\nx = 1 / 0\n")
write_file("include_error.ex", "include lib.e\n? y\n")
write_file("lib.e", "global integer y  y = 1\n")
write_file("output.ex", "puts(1, \"lost\\n\")\n")

constant DIRECTORY = "mkdir ex.err",
         FULL_DISK = "ln -s /dev/full ex.err"
run("compile error, ex.err a directory", DIRECTORY, "mv compile_error.ex child.ex &&")
run("compile error, disk full", FULL_DISK, "mv compile_error.ex child.ex &&")
run("run-time error, disk full", FULL_DISK, "mv runtime_error.ex child.ex &&")
run("run-time error, disk full, report in UTF-8", FULL_DISK,
    "mv runtime_error.ex child.ex && QXENCODING=utf8")
-- Output lost at the end of the run fails it outside execution, where the
-- report is short: it is lost on the same full disk.
run("output lost, disk full", FULL_DISK,
    "mv output.ex child.ex && sh -c 'exec \"$0\" \"$@\" > /dev/full'")
-- With every inherited descriptor beyond the standard three closed, the
-- main file holds the one left: the include cannot open, nor can ex.err.
run("include with no free descriptor", "true",
    "mv include_error.ex child.ex && QXDIR=/none bash -c '"
    & "for fd in /proc/$$/fd/*; do fd=${fd##*/}; [ $fd -gt 2 ] && eval \"exec $fd>&-\"; done; "
    & "ulimit -n 4 && exec \"$0\" \"$@\"'")
