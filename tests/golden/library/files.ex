-- Files and directories: dir and walk_dir on a tree the test makes, the
-- current directory, whole files, lines, positions and locks.
include file.e
include text.e

system("rm -rf tree && mkdir -p tree/sub/deeper tree/empty && printf abc > tree/a.txt && " &
       "printf 'one\\ntwo\\r\\nthree' > tree/sub/lines.txt && printf 12345 > tree/sub/deeper/x.e", 2)

function names(object entries)
    sequence r
    if atom(entries) then
        return entries
    end if
    entries = sort(entries)
    r = {}
    for i = 1 to length(entries) do
        r = append(r, entries[i][D_NAME] & "/" & entries[i][D_ATTRIBUTES] & sprintf("/%d", entries[i][D_SIZE] * not find('d', entries[i][D_ATTRIBUTES])))
    end for
    return r
end function

puts(1, join(names(dir("tree")), " ") & "\n")
puts(1, join(names(каталог("tree/a.txt")), " ") & "\n")
? dir("no_such_place")
object e
e = dir("tree/a.txt")
? {length(e[1]), e[1][D_YEAR] >= 2024, e[1][D_MONTH] >= 1 and e[1][D_MONTH] <= 12}

sequence visited
visited = {}
function visit(sequence path, sequence entry)
    visited = append(visited, path & "/" & entry[D_NAME])
    return 0
end function
? walk_dir("tree", routine_id("visit"), 1)
puts(1, join(visited, "\n") & "\n")
visited = {}
? обойти_каталог("tree", routine_id("visit"), 0)
puts(1, join(visited, " ") & "\n")
function stop_at_x(sequence path, sequence entry)
    if equal(entry[D_NAME], "x.e") then
        return path
    end if
    return 0
end function
? walk_dir("tree", routine_id("stop_at_x"), 1)
? walk_dir("no_such_place", routine_id("visit"), 1)

-- the current directory
sequence here
here = current_dir()
? chdir("tree/sub")
? equal(current_dir(), here & "/tree/sub")
? сменить_каталог(here)
? chdir("no_such_place")
? equal(текущий_каталог(), here)

-- whole files
? read_file("tree/a.txt") ? прочесть_файл("none")
? write_file("tree/new.bin", {0, 255, 10, 13, 'z'}) ? read_file("tree/new.bin")
? {read_file("tree/sub"), read_lines("tree/sub"), read_file("tree/sub/")}  -- a directory
? записать_файл("no_such_dir/x", "x")
? read_lines("tree/sub/lines.txt") ? прочесть_строки("tree/empty/none")
? {file_exists("tree"), file_exists("tree/a.txt"), файл_есть("tree/zzz")}
? {file_length("tree/sub/deeper/x.e"), длина_файла("tree"), file_length("zzz")}

-- positions, flush and locks
integer fn
fn = open("tree/a.txt", "rb")
? seek(fn, 1) ? getc(fn) ? where(fn) ? перейти_в_файле(fn, -1) ? позиция_в_файле(fn)
? lock_file(fn, LOCK_SHARED, {}) ? запереть_файл(fn, ЗАМОК_ЛИЧНЫЙ, {})
unlock_file(fn, {})
отпереть_файл(fn, {})
close(fn)
fn = open("tree/out.txt", "w")
puts(fn, "flushed")
flush(fn)
? read_file("tree/out.txt")
сбросить_буфер(fn)
close(fn)
system("rm -rf tree", 2)
