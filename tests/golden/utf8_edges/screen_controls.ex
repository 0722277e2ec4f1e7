-- Into a file or a pipe a UTF-8 program's colours, cursor moves and
-- clearing write nothing: the text only. A CP866 program writes them as
-- it always has, unless NO_COLOR asks for no colours.
sequence interp
interp = command_line()
interp = interp[1]

procedure show_bytes(sequence name)
    integer fn, c
    fn = open(name, "rb")
    while 1 do
        c = getc(fn)
        if c = -1 then
            exit
        end if
        if c < 32 or c > 126 then
            printf(1, "<%d>", c)
        else
            puts(1, c)
        end if
    end while
    puts(1, "\n")
    close(fn)
end procedure

machine_proc(9, 12)   -- text_color
machine_proc(10, 1)   -- bk_color
position(3, 4)
clear_screen()
machine_proc(8, {1, 1, 3})  -- scroll
puts(1, "текст\n")

constant PROGRAM = "machine_proc(9, 12)\nposition(2, 3)\nputs(1, \"x\\n\")\n"
integer fn
fn = open("inner.ex", "wb")
puts(fn, PROGRAM)
close(fn)
? system_exec("QXENCODING=utf8 " & interp & " inner.ex | cat > piped.txt", 2)
show_bytes("piped.txt")
? system_exec("QXENCODING=cp866 " & interp & " inner.ex | cat > piped.txt", 2)
show_bytes("piped.txt")
? system_exec("NO_COLOR=1 QXENCODING=cp866 " & interp & " inner.ex | cat > piped.txt", 2)
show_bytes("piped.txt")
