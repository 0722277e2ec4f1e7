-- A UTF-8 program writes the same UTF-8 bytes into a pipe as into a file;
-- a CP866 program writes its CP866 bytes, as it always has.
sequence interp
interp = command_line()
interp = interp[1]

procedure write_file(sequence name, sequence mode, sequence text)
    integer fn
    fn = open(name, mode)
    puts(fn, text)
    close(fn)
end procedure

-- The bytes of a file, in hexadecimal.
procedure show_bytes(sequence name)
    integer fn, c
    fn = open(name, "rb")
    while 1 do
        c = getc(fn)
        if c = -1 then
            exit
        end if
        printf(1, "%02x ", c)
    end while
    puts(1, "\n")
    close(fn)
end procedure

function run(sequence command)
    return system_exec(command, 2)
end function

constant PROGRAM = "puts(1, \"ёж \" & #101F600 & \"\\n\")\n" &
                   "puts(2, \"сбой\\n\")\n" &
                   "printf(1, \"%4s|\\n\", {\"я\" & #10000AB})\n"
-- In the UTF-8 world ("w": the program text is written as UTF-8).
write_file("inner.ex", "w", PROGRAM)
? run("QXENCODING=utf8 " & interp & " inner.ex 2> err.txt | cat > piped.txt")
? run("QXENCODING=utf8 " & interp & " inner.ex > filed.txt 2>&1")
show_bytes("piped.txt")
show_bytes("err.txt")
show_bytes("filed.txt")
-- In the CP866 world ("wb": the program text is written as CP866 bytes).
write_file("inner866.ex", "wb", PROGRAM)
? run("QXENCODING=cp866 " & interp & " inner866.ex 2> err.txt | cat > piped.txt")
show_bytes("piped.txt")
show_bytes("err.txt")
