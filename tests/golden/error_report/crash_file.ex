-- the report goes to the file named by the crash-file service; a crash
-- routine can read it back
function show_report(object x)
    integer f
    object line
    f = open("my_report.txt", "r")
    while 1 do
        line = gets(f)
        if atom(line) then
            exit
        end if
        puts(1, "| " & line)
    end while
    close(f)
    return x
end function

machine_proc(66, routine_id("show_report"))
machine_proc(57, "my_report.txt")
sequence s
s = "abc"
s = s[2..5]
