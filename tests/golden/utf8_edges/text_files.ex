-- A UTF-8 program's text-mode files are UTF-8: written encoded, read
-- decoded (a line that is not UTF-8 reads as the CP866 bytes it is). Binary
-- modes are bytes.
constant LAQUO = #10000AB, RAQUO = #10000BB, SMILE = #101F600, BYTE_E0 = #12000E0

procedure write_file(sequence name, sequence mode, sequence text)
    integer fn
    fn = open(name, mode)
    puts(fn, text)
    close(fn)
end procedure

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

procedure show_lines(sequence name, sequence mode)
    integer fn
    object line
    fn = open(name, mode)
    while 1 do
        line = gets(fn)
        if atom(line) then
            exit
        end if
        ? line
    end while
    close(fn)
end procedure

constant TEXT = "Ёж " & LAQUO & SMILE & RAQUO & "\n" & "ok\n"
puts(1, "-- text mode, written and read back\n")
write_file("text.txt", "w", TEXT)
show_bytes("text.txt")
show_lines("text.txt", "r")
show_lines("text.txt", "rb")
puts(1, "-- binary mode: CP866 bytes, '?' for what CP866 lacks\n")
write_file("bytes.bin", "wb", TEXT & BYTE_E0)
show_bytes("bytes.bin")
puts(1, "-- a CP866 data file read in text mode\n")
write_file("old.txt", "wb", "Привет, мир\n" & "ёжик\n")
show_lines("old.txt", "r")
puts(1, "-- appending and updating\n")
write_file("text.txt", "a", "ещё " & SMILE & "\n")
show_lines("text.txt", "r")
integer fn
object c
fn = open("text.txt", "u")
puts(fn, "ЁЖ")
close(fn)
show_bytes("text.txt")
puts(1, "-- getc reads a character; where and seek count the file's bytes\n")
fn = open("text.txt", "r")
for i = 1 to 6 do
    c = getc(fn)
    printf(1, "%d@%d ", {c, machine_func(20, fn)})
end for
puts(1, "\n")
? machine_func(19, {fn, 5})
? {getc(fn), getc(fn)}
close(fn)
-- The whole line decides, as for gets: a line that is not UTF-8 is CP866.
fn = open("old.txt", "r")
? {getc(fn), getc(fn), machine_func(20, fn)}
? gets(fn)
? {machine_func(20, fn), getc(fn), machine_func(20, fn)}
close(fn)
fn = open("where.txt", "w")
puts(fn, "ж" & SMILE)
? machine_func(20, fn)
close(fn)
