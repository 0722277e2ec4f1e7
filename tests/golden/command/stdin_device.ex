-- ostrune - with standard input from a device: /dev/null is an empty
-- program (status 0, as an empty pipe), while an endless device such as
-- /dev/zero is refused, as a device named as the main file is (its one line
-- would be read until memory ran out).
constant interpreter = command_line()
integer fn, status
object line

procedure run(sequence device)
    system("rm -f out.txt", 2)
    status = system_exec("'" & interpreter[1] & "' - < " & device & " > out.txt 2>&1", 2)
    printf(1, "%s: status %d\n", {device, status})
    fn = open("out.txt", "r")
    line = gets(fn)
    while sequence(line) do
        puts(1, "  " & line)
        line = gets(fn)
    end while
    close(fn)
end procedure

run("/dev/null")
run("/dev/zero")
