-- A UTF-8 program's file and directory names are UTF-8 on disk; a name
-- that is not UTF-8 (a CP866 name made by an earlier version) keeps its
-- bytes through dir() and open().
constant SMILE = #101F600

procedure write_file(sequence name, sequence text)
    integer fn
    fn = open(name, "w")
    puts(fn, text)
    close(fn)
end procedure

function read_line(sequence name)
    integer fn
    object line
    fn = open(name, "r")
    if fn = -1 then
        return -1
    end if
    line = gets(fn)
    close(fn)
    return line
end function

-- The names in a directory, in order.
function names_in(sequence path)
    object entries
    sequence names
    integer j
    entries = machine_func(22, path)
    names = {}
    for i = 1 to length(entries) do
        if entries[i][1][1] != '.' then
            names = append(names, entries[i][1])
            j = length(names)
            while j > 1 and compare(names[j - 1], names[j]) > 0 do
                names[j - 1 .. j] = {names[j], names[j - 1]}
                j -= 1
            end while
        end if
    end for
    return names
end function

sequence names
-- A directory of its own, where nothing else lies.
? system_exec("mkdir имена", 2)
? machine_func(63, "имена")
write_file("отчёт.txt", "отчёт\n")
write_file("смайл" & SMILE & ".txt", "смайл\n")
constant DIR = "каталог" & SMILE
? system_exec("mkdir " & DIR & " && printf 'x' > " & DIR & "/файл" & SMILE, 2)
-- A CP866 name, made by the shell from its bytes.
? system_exec("printf 'cp866\\n' > \"$(printf '\\344\\240\\251\\253.txt')\"", 2)
? system_exec("ls -1 | LC_ALL=C sort | od -An -c", 2)
names = names_in(".")
? names
for i = 1 to length(names) do
    if sequence(machine_func(22, names[i])) then
        puts(1, names[i])
        puts(1, ": ")
        ? read_line(names[i])
    end if
end for
system("printf 'y' > " & DIR & "/второй" & SMILE, 2)
? names_in(DIR)
object entry
entry = machine_func(22, DIR & "/файл" & SMILE)
? {entry[1][1], entry[1][3]}
? machine_func(63, DIR)
object here
here = machine_func(23, 0)
? here[length(here) - 14 .. length(here)]
? names_in(".")
? machine_func(63, "..")
? read_line("нет такого")
-- The report of a failure goes to the file crash_file names.
integer fn
fn = open("сбой.ex", "w")
puts(fn, "machine_proc(57, \"сбой\" & #101F600 & \".err\")\n? 1/0\n")
close(fn)
sequence interp
interp = command_line()
interp = interp[1]
? system_exec("QXENCODING=utf8 " & interp & " сбой.ex > /dev/null 2>&1", 2)
entry = machine_func(22, "сбой" & SMILE & ".err")
? entry[1][1]
