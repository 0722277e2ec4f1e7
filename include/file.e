-- Files and directories: listings, walking a tree, the current directory,
-- positions, locks, and whole files at once.

include sort.e

-- The fields of a dir() entry.
global constant D_NAME = 1, D_ATTRIBUTES = 2, D_SIZE = 3, D_YEAR = 4, D_MONTH = 5,
                D_DAY = 6, D_HOUR = 7, D_MINUTE = 8, D_SECOND = 9
global constant К_ИМЯ = D_NAME, К_СВОЙСТВА = D_ATTRIBUTES, К_РАЗМЕР = D_SIZE,
                К_ГОД = D_YEAR, К_МЕСЯЦ = D_MONTH, К_ДЕНЬ = D_DAY, К_ЧАС = D_HOUR,
                К_МИНУТА = D_MINUTE, К_СЕКУНДА = D_SECOND

-- The lock kinds of lock_file.
global constant LOCK_SHARED = 1, LOCK_EXCLUSIVE = 2
global constant ЗАМОК_ОБЩИЙ = LOCK_SHARED, ЗАМОК_ЛИЧНЫЙ = LOCK_EXCLUSIVE

type routine(object id)
    if integer(id) then
        return id >= 0
    end if
    return 0
end type

type file_number(object fn)
    if integer(fn) then
        return fn >= 0
    end if
    return 0
end type

type whole(object x)
    if atom(x) then
        return x = floor(x)
    end if
    return 0
end type

-- The entries of a directory (or the one entry of a file): each
-- {name, attributes, size, year, month, day, hour, minute, second},
-- attributes "d" for a directory; -1 when path does not exist.
global function dir(sequence path)
    return machine_func(22, path)
end function

global function каталог(sequence path)
    return dir(path)
end function

-- The current directory.
global function current_dir()
    return machine_func(23, 0)
end function

global function текущий_каталог()
    return current_dir()
end function

-- Makes path the current directory: 1 on success, 0 on failure.
global function chdir(sequence path)
    return machine_func(63, path)
end function

global function сменить_каталог(sequence path)
    return chdir(path)
end function

function by_name(sequence a, sequence b)
    return compare(a[D_NAME], b[D_NAME])
end function
constant BY_NAME = routine_id("by_name")

-- walk_dir's third argument: WALK_FOLLOW_LINKS descends into linked
-- directories too, never into one already on the way down from the start.
global constant WALK_FOLLOW_LINKS = 2
global constant ОБХОД_ПО_ССЫЛКАМ = WALK_FOLLOW_LINKS

-- A directory's canonical path when walk may descend into it, else 0: not
-- into a symbolic link unless links are followed, never into an ancestor.
function descent(sequence path, integer subdirectories, sequence ancestors)
    object seen
    seen = machine_func(85, path)
    if atom(seen) or atom(seen[2]) then
        return 0
    elsif seen[1] and subdirectories != WALK_FOLLOW_LINKS then
        return 0
    elsif find(seen[2], ancestors) then
        return 0
    end if
    return seen[2]
end function

function walk(sequence path, routine visit, integer subdirectories, sequence ancestors)
    object entries, r, below
    sequence name
    entries = dir(path)
    if atom(entries) then
        return -1
    end if
    entries = custom_sort(BY_NAME, entries)
    for i = 1 to length(entries) do
        if not find(entries[i][D_NAME], {".", ".."}) then
            r = call_func(visit, {path, entries[i]})
            if not equal(r, 0) then
                return r
            end if
            if subdirectories and find('d', entries[i][D_ATTRIBUTES]) then
                name = path & '/' & entries[i][D_NAME]
                below = descent(name, subdirectories, ancestors)
                if sequence(below) then
                    r = walk(name, visit, subdirectories, append(ancestors, below))
                    if not equal(r, 0) and not equal(r, -1) then
                        return r
                    end if
                end if
            end if
        end if
    end for
    return 0
end function

-- Calls function visit(path_of_directory, entry) for each entry of path
-- (not "." and ".."), in order of name, going down into subdirectories
-- when subdirectories is 1. A symbolic link to a directory is an entry
-- like any other, not gone into (so a link to a parent never loops and a
-- linked tree is not counted twice) unless subdirectories is
-- WALK_FOLLOW_LINKS. A visit that returns anything but 0 stops the walk,
-- and that is the result; 0 at the end, -1 when path does not open.
global function walk_dir(sequence path, routine visit, integer subdirectories)
    object start
    start = machine_func(85, path)
    if atom(start) or atom(start[2]) then
        start = {}
    else
        start = {start[2]}
    end if
    return walk(path, visit, subdirectories, start)
end function

global function обойти_каталог(sequence path, routine visit, integer subdirectories)
    return walk_dir(path, visit, subdirectories)
end function

-- Moves an open file to byte position (from 0; -1 for its end): 0 on success, -1 on failure.
global function seek(file_number fn, whole position)
    return machine_func(19, {fn, position})
end function

global function перейти_в_файле(file_number fn, whole position)
    return seek(fn, position)
end function

-- The current byte position of an open file.
global function where(file_number fn)
    return machine_func(20, fn)
end function

global function позиция_в_файле(file_number fn)
    return where(fn)
end function

-- Writes out what is waiting in an open file's buffer.
global procedure flush(file_number fn)
    machine_proc(60, fn)
end procedure

global procedure сбросить_буфер(file_number fn)
    flush(fn)
end procedure

-- Locks a whole open file without waiting (LOCK_SHARED or LOCK_EXCLUSIVE;
-- range is kept for the future and may be {}): 1 when locked, else 0.
global function lock_file(file_number fn, integer kind, sequence range)
    return machine_func(61, {fn, kind, range})
end function

global function запереть_файл(file_number fn, integer kind, sequence range)
    return lock_file(fn, kind, range)
end function

-- Takes away a lock of lock_file.
global procedure unlock_file(file_number fn, sequence range)
    machine_proc(62, {fn, range})
end procedure

global procedure отпереть_файл(file_number fn, sequence range)
    unlock_file(fn, range)
end procedure

-- 1 when a file or directory of that name exists, else 0.
global function file_exists(sequence name)
    integer fn
    fn = open(name, "rb")
    if fn != -1 then
        close(fn)
        return 1
    end if
    return sequence(dir(name))
end function

global function файл_есть(sequence name)
    return file_exists(name)
end function

-- The size in bytes of a file, or -1 when it is not there or is a directory.
global function file_length(sequence name)
    object entries
    if length(name) = 0 or name[$] = '/' then
        return -1
    end if
    entries = dir(name)
    if atom(entries) or length(entries) != 1 or find('d', entries[1][D_ATTRIBUTES]) then
        return -1
    end if
    return entries[1][D_SIZE]
end function

global function длина_файла(sequence name)
    return file_length(name)
end function

-- A directory opens as a file but holds no bytes to read; its listing has
-- its own entry ".".
function is_directory(sequence name)
    object entries
    entries = dir(name)
    if atom(entries) then
        return 0
    end if
    for i = 1 to length(entries) do
        if equal(entries[i][D_NAME], ".") then
            return find('d', entries[i][D_ATTRIBUTES]) != 0
        end if
    end for
    return 0
end function

-- The whole of a file as a sequence of bytes, or -1 when it does not open.
global function read_file(sequence name)
    integer fn
    object line
    sequence text
    if is_directory(name) then
        return -1
    end if
    fn = open(name, "rb")
    if fn = -1 then
        return -1
    end if
    text = ""
    while 1 do
        line = gets(fn)
        if atom(line) then
            exit
        end if
        text &= line
    end while
    close(fn)
    return text
end function

global function прочесть_файл(sequence name)
    return read_file(name)
end function

-- Makes a file hold exactly data (bytes): 1 on success, -1 when it does not open.
global function write_file(sequence name, sequence data)
    integer fn
    fn = open(name, "wb")
    if fn = -1 then
        return -1
    end if
    puts(fn, data)
    close(fn)
    return 1
end function

global function записать_файл(sequence name, sequence data)
    return write_file(name, data)
end function

-- The lines of a text file without their line ends ("\n" or "\r\n"), or -1.
-- Read in text mode: a UTF-8 program gets each line decoded.
global function read_lines(sequence name)
    integer fn
    object line
    sequence lines
    if is_directory(name) then
        return -1
    end if
    fn = open(name, "r")
    if fn = -1 then
        return -1
    end if
    lines = {}
    while 1 do
        line = gets(fn)
        if atom(line) then
            exit
        end if
        if length(line) and line[$] = '\n' then
            line = line[1..$ - 1]
            if length(line) and line[$] = '\r' then
                line = line[1..$ - 1]
            end if
        end if
        lines = append(lines, line)
    end while
    close(fn)
    return lines
end function

global function прочесть_строки(sequence name)
    return read_lines(name)
end function
