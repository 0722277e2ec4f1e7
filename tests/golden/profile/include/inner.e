-- runs another program under the same interpreter and shows the files it left
global procedure run_program(sequence program)
    sequence cmd
    object status
    cmd = command_line()
    status = system_exec(cmd[1] & " " & program & " > inner.out 2> inner.err", 2)
    printf(1, "== %s: exit status %d\n", {program, floor(status / 256)})
end procedure

global procedure show_file(sequence name)
    integer f
    object line
    f = open(name, "rb")
    printf(1, "== %s\n", {name})
    if f = -1 then
        puts(1, "(missing)\n")
        return
    end if
    while 1 do
        line = gets(f)
        if atom(line) then
            exit
        end if
        puts(1, line)
    end while
    close(f)
end procedure
