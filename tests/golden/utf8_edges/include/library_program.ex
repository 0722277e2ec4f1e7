-- Run by library.ex in a UTF-8 program, with the library copied as UTF-8.
object line
include file.e
include sort.e
include text.e
constant SMILE = #101F600, EURO = #10020AC
function visit(sequence path, sequence entry)
    puts(1, path & "/" & entry[D_NAME] & " " & entry[D_ATTRIBUTES] & "\n")
    return 0
end function
? write_file("отчёт.txt", "строка " & SMILE & "\n" & "вторая\n")
? write_file("смайл" & SMILE & ".txt", "x")
? system_exec("mkdir папка" & SMILE & " && printf 'ёж\n' > папка" & SMILE & "/ёж", 2)
? {file_exists("отчёт.txt"), file_exists("смайл" & SMILE & ".txt"), file_exists("папка" & SMILE), file_exists("нет")}
? {file_length("отчёт.txt"), file_length("смайл" & SMILE & ".txt")}
? walk_dir(".", routine_id("visit"), 1)
? read_lines("отчёт.txt")
? read_lines("папка" & SMILE & "/ёж")
? read_file("отчёт.txt")
? chdir("папка" & SMILE)
line = current_dir()
? line[length(line) - 5 .. length(line)]
? upper("ёж" & SMILE & "q")
? lower("ЁЖ" & EURO & "Q")
? sort({SMILE, 'я', EURO, 'a', "ёж"})
