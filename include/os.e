-- The operating system: directories and whole trees, removing, renaming
-- and copying files, temporary files and directories, the environment, the
-- process id, running a command and reading its output, file sizes and
-- times. Each goes to the C library directly, with the names as the
-- system takes them (to_system); a command given as a list of arguments
-- runs without a shell, so nothing in an argument is ever read as shell text.

include dll.e
include file.e
include utf8.e
include sort.e

atom libc
libc = open_dll("libc.so.6")

constant
    mkdir_ = define_c_func(libc, "mkdir", {C_POINTER, C_UINT}, C_INT),
    rmdir_ = define_c_func(libc, "rmdir", {C_POINTER}, C_INT),
    unlink_ = define_c_func(libc, "unlink", {C_POINTER}, C_INT),
    rename_ = define_c_func(libc, "rename", {C_POINTER, C_POINTER}, C_INT),
    mkstemp_ = define_c_func(libc, "mkstemp", {C_POINTER}, C_INT),
    mkdtemp_ = define_c_func(libc, "mkdtemp", {C_POINTER}, C_POINTER),
    close_ = define_c_func(libc, "close", {C_INT}, C_INT),
    read_ = define_c_func(libc, "read", {C_INT, C_POINTER, C_SIZE_T}, C_LONG),
    setenv_ = define_c_func(libc, "setenv", {C_POINTER, C_POINTER, C_INT}, C_INT),
    unsetenv_ = define_c_func(libc, "unsetenv", {C_POINTER}, C_INT),
    getpid_ = define_c_func(libc, "getpid", {}, C_INT),
    pipe2_ = define_c_func(libc, "pipe2", {C_POINTER, C_INT}, C_INT),
    spawnp_ = define_c_func(libc, "posix_spawnp",
        {C_POINTER, C_POINTER, C_POINTER, C_POINTER, C_POINTER, C_POINTER}, C_INT),
    actions_init = define_c_func(libc, "posix_spawn_file_actions_init", {C_POINTER}, C_INT),
    actions_dup2 = define_c_func(libc, "posix_spawn_file_actions_adddup2", {C_POINTER, C_INT, C_INT}, C_INT),
    actions_destroy = define_c_func(libc, "posix_spawn_file_actions_destroy", {C_POINTER}, C_INT),
    waitpid_ = define_c_func(libc, "waitpid", {C_INT, C_POINTER, C_INT}, C_INT),
    lstat_ = define_c_func(libc, "lstat", {C_POINTER, C_POINTER}, C_INT),
    stat_ = define_c_func(libc, "stat", {C_POINTER, C_POINTER}, C_INT),
    opendir_ = define_c_func(libc, "opendir", {C_POINTER}, C_POINTER),
    readdir_ = define_c_func(libc, "readdir", {C_POINTER}, C_POINTER),
    closedir_ = define_c_func(libc, "closedir", {C_POINTER}, C_INT),
    errno_ = define_c_func(libc, "__errno_location", {}, C_POINTER),
    strerror_ = define_c_func(libc, "strerror", {C_INT}, C_POINTER),
    environ_ = define_c_var(libc, "environ")

constant O_CLOEXEC = #80000, EINTR = 4, S_IFMT = #F000, S_IFDIR = #4000, S_IFLNK = #A000
constant STAT_SIZE = 144, ST_MODE = 24, ST_SIZE = 48, ST_ATIME = 72, ST_MTIME = 88, ST_CTIME = 104

type flat_text(object s)
    if sequence(s) then
        for i = 1 to length(s) do
            if not integer(s[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

type path_name(object s)
    if flat_text(s) then
        return length(s) > 0
    end if
    return 0
end type

type argument_list(object a)
    -- a command: a text for the shell, or a list of argument texts
    if flat_text(a) then
        return length(a) > 0
    elsif sequence(a) then
        if length(a) = 0 then
            return 0
        end if
        for i = 1 to length(a) do
            if not flat_text(a[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

sequence last_error
last_error = ""

procedure note_error()
    last_error = peek_string(c_func(strerror_, {peek4s(c_func(errno_, {}))}))
end procedure

-- Why the last routine of os.e that failed did so, in the system's words.
global function os_error()
    return last_error
end function

global function ошибка_ОС()
    return os_error()
end function

-- A C string of a name in the form the system takes.
function c_name(sequence name)
    return allocate_string(to_system(name))
end function

-- Calls a C function of one name, frees it, and gives 1 on success (0 and
-- the reason in os_error() on failure).
function name_call(integer f, sequence name, sequence rest)
    atom s
    integer rc
    s = c_name(name)
    rc = c_func(f, {s} & rest)
    if rc != 0 then
        note_error()
    end if
    free(s)
    return rc = 0
end function

-- The stat record of a name (lstat: a link is not followed), or 0.
function stat_of(sequence name, integer follow)
    atom s, block
    integer rc
    sequence record
    s = c_name(name)
    block = allocate(STAT_SIZE)
    if follow then
        rc = c_func(stat_, {s, block})
    else
        rc = c_func(lstat_, {s, block})
    end if
    free(s)
    if rc != 0 then
        note_error()
        free(block)
        return 0
    end if
    record = peek({block, STAT_SIZE})
    free(block)
    return record
end function

function word_at(sequence record, integer offset, integer size)
    atom w
    w = 0
    for i = offset + size to offset + 1 by -1 do
        w = w * 256 + record[i]
    end for
    return w
end function

function is_dir(sequence path)
    object record
    record = stat_of(path, 1)
    if atom(record) then
        return 0
    end if
    return and_bits(word_at(record, ST_MODE, 4), S_IFMT) = S_IFDIR
end function

-- Makes a directory; 1, or 0 when it cannot (it exists, its parent does not).
global function make_dir(path_name path)
    return name_call(mkdir_, path, {#1FF})
end function

global function создать_каталог(path_name path)
    return make_dir(path)
end function

-- Makes a directory and every missing one above it; 1 when it exists at the end.
global function make_dirs(path_name path)
    for i = 2 to length(path) do
        if path[i] = '/' and path[i - 1] != '/' then
            if make_dir(path[1..i - 1]) then
            end if
        end if
    end for
    if make_dir(path) then
        return 1
    end if
    return is_dir(path)
end function

global function создать_каталоги(path_name path)
    return make_dirs(path)
end function

-- Removes an empty directory; 1, or 0.
global function remove_dir(path_name path)
    return name_call(rmdir_, path, {})
end function

global function удалить_каталог(path_name path)
    return remove_dir(path)
end function

-- Removes a file (or a symbolic link); 1, or 0.
global function remove_file(path_name name)
    return name_call(unlink_, name, {})
end function

global function удалить_файл(path_name name)
    return remove_file(name)
end function

-- Renames or moves a file or directory; 1, or 0.
global function rename_file(path_name old, path_name new)
    atom a, b
    integer rc
    a = c_name(old)
    b = c_name(new)
    rc = c_func(rename_, {a, b})
    if rc != 0 then
        note_error()
    end if
    free(a)
    free(b)
    return rc = 0
end function

global function переименовать_файл(path_name old, path_name new)
    return rename_file(old, new)
end function

-- The names in a directory, as bytes, without . and ..; -1 when it does not open.
function names_in(sequence path_bytes)
    atom d, s, entry
    sequence names, name
    s = allocate_string(path_bytes)
    d = c_func(opendir_, {s})
    free(s)
    if d = 0 then
        note_error()
        return -1
    end if
    names = {}
    while 1 do
        entry = c_func(readdir_, {d})
        if entry = 0 then
            exit
        end if
        name = peek_string(entry + 19)  -- d_name, after inode, offset, length and type
        if not equal(name, ".") and not equal(name, "..") then
            names = append(names, name)
        end if
    end while
    if c_func(closedir_, {d}) then
    end if
    return names
end function

function remove_bytes(sequence path)
    -- path is bytes already: nothing is converted twice
    atom s, block
    integer rc, mode
    object names
    block = allocate(STAT_SIZE)
    s = allocate_string(path)
    rc = c_func(lstat_, {s, block})
    mode = and_bits(peek4u(block + ST_MODE), S_IFMT)
    free(block)
    if rc != 0 then
        note_error()
        free(s)
        return 0
    end if
    if mode = S_IFDIR then
        names = names_in(path)
        if atom(names) then
            free(s)
            return 0
        end if
        for i = 1 to length(names) do
            if not remove_bytes(path & '/' & names[i]) then
                free(s)
                return 0
            end if
        end for
        rc = c_func(rmdir_, {s})
    else
        rc = c_func(unlink_, {s})
    end if
    if rc != 0 then
        note_error()
    end if
    free(s)
    return rc = 0
end function

-- Removes a file, or a directory with everything in it (a symbolic link
-- is removed, never followed); 1, or 0 at the first thing that cannot be
-- removed.
global function remove_tree(path_name path)
    return remove_bytes(to_system(path))
end function

global function удалить_дерево(path_name path)
    return remove_tree(path)
end function

-- Copies a file's bytes into another file (made or emptied); 1, or 0.
global function copy_file(path_name from, path_name to_name)
    object bytes
    bytes = read_file(from)
    if atom(bytes) then
        last_error = "cannot read " & from
        return 0
    end if
    if write_file(to_name, bytes) != 1 then
        last_error = "cannot write " & to_name
        return 0
    end if
    return 1
end function

global function копировать_файл(path_name from, path_name to_name)
    return copy_file(from, to_name)
end function

-- Temporary files and directories, under TMPDIR (or /tmp).
sequence temporaries
temporaries = {}

function temp_template()
    object dir
    dir = getenv("TMPDIR")
    if atom(dir) then
        dir = "/tmp"
    elsif length(dir) = 0 then
        dir = "/tmp"
    end if
    return dir & "/ostrune.XXXXXX"
end function

-- The name of a new empty file that no one else has; "" when none can be made.
global function temp_file()
    atom s
    integer fd
    sequence name
    s = allocate_string(temp_template())
    fd = c_func(mkstemp_, {s})
    if fd < 0 then
        note_error()
        free(s)
        return ""
    end if
    if c_func(close_, {fd}) then
    end if
    name = from_system(peek_string(s))
    free(s)
    temporaries = append(temporaries, name)
    return name
end function

global function временный_файл()
    return temp_file()
end function

-- The name of a new empty directory that no one else has; "" when none can be made.
global function temp_dir()
    atom s
    sequence name
    s = allocate_string(temp_template())
    if c_func(mkdtemp_, {s}) = 0 then
        note_error()
        free(s)
        return ""
    end if
    name = from_system(peek_string(s))
    free(s)
    temporaries = append(temporaries, name)
    return name
end function

global function временный_каталог()
    return temp_dir()
end function

-- Removes every temporary file and directory made so far (a directory
-- with all that is in it) that is still there.
global procedure temp_cleanup()
    for i = length(temporaries) to 1 by -1 do
        if remove_tree(temporaries[i]) then
        end if
    end for
    temporaries = {}
end procedure

global procedure удалить_временные()
    temp_cleanup()
end procedure

-- Gives an environment variable a value (getenv reads it from then on, and
-- commands run from then on see it); 1, or 0 for a name with '='.
global function set_env(path_name name, flat_text value)
    atom a, b
    integer rc
    if find('=', name) then
        last_error = "a variable name may not hold '='"
        return 0
    end if
    a = c_name(name)
    b = c_name(value)
    rc = c_func(setenv_, {a, b, 1})
    if rc != 0 then
        note_error()
    end if
    free(a)
    free(b)
    return rc = 0
end function

global function задать_окружение(path_name name, flat_text value)
    return set_env(name, value)
end function

-- Removes an environment variable (nothing when it is not set); 1, or 0.
global function unset_env(path_name name)
    if find('=', name) then
        last_error = "a variable name may not hold '='"
        return 0
    end if
    return name_call(unsetenv_, name, {})
end function

global function убрать_окружение(path_name name)
    return unset_env(name)
end function

-- The id of this process.
global function process_id()
    return c_func(getpid_, {})
end function

global function номер_процесса()
    return process_id()
end function

-- Runs a command and waits for it: {status, output}, the output being all
-- it wrote to its standard output (its standard error goes where ours
-- goes). A list of arguments, {"ls", "-l", name}, runs the program found
-- on PATH without a shell; a text runs in /bin/sh. The status is the exit
-- status, 128 + the signal's number when a signal ended it, -1 when the
-- program could not be started (os_error() says why).
global function run_command(argument_list command)
    atom fds, actions, argv, pid_cell, buffer, got
    sequence args, blocks, output
    integer rc, status, reader, writer
    if flat_text(command) then
        command = {"/bin/sh", "-c", command}
    end if
    args = command
    blocks = repeat(0, length(args))
    argv = allocate(8 * (length(args) + 1))
    for i = 1 to length(args) do
        blocks[i] = c_name(args[i])
        poke8(argv + 8 * (i - 1), blocks[i])
    end for
    poke8(argv + 8 * length(args), 0)
    fds = allocate(8)
    if c_func(pipe2_, {fds, O_CLOEXEC}) != 0 then
        note_error()
        free(fds)
        for i = 1 to length(blocks) do
            free(blocks[i])
        end for
        free(argv)
        return {-1, ""}
    end if
    reader = peek4s(fds)
    writer = peek4s(fds + 4)
    free(fds)
    actions = allocate(128)
    rc = c_func(actions_init, {actions})
    rc = c_func(actions_dup2, {actions, writer, 1})
    pid_cell = allocate(8)
    rc = c_func(spawnp_, {pid_cell, blocks[1], actions, 0, argv, peek8u(environ_)})
    if c_func(actions_destroy, {actions}) then
    end if
    free(actions)
    for i = 1 to length(blocks) do
        free(blocks[i])
    end for
    free(argv)
    if c_func(close_, {writer}) then
    end if
    if rc != 0 then
        last_error = peek_string(c_func(strerror_, {rc}))
        if c_func(close_, {reader}) then
        end if
        free(pid_cell)
        return {-1, ""}
    end if
    output = {}
    buffer = allocate(65536)
    while 1 do
        got = c_func(read_, {reader, buffer, 65536})
        if got > 0 then
            output &= peek({buffer, got})
        elsif got = 0 or peek4s(c_func(errno_, {})) != EINTR then
            exit
        end if
    end while
    free(buffer)
    if c_func(close_, {reader}) then
    end if
    while c_func(waitpid_, {peek4s(pid_cell), pid_cell + 4, 0}) < 0 do
        if peek4s(c_func(errno_, {})) != EINTR then
            exit
        end if
    end while
    status = peek4s(pid_cell + 4)
    free(pid_cell)
    if and_bits(status, #7F) = 0 then
        status = and_bits(floor(status / 256), #FF)
    else
        status = 128 + and_bits(status, #7F)
    end if
    return {status, from_system(output)}
end function

global function выполнить_команду(argument_list command)
    return run_command(command)
end function

-- The size of a file in bytes; -1 when it does not exist.
global function file_size(path_name name)
    object record
    record = stat_of(name, 1)
    if atom(record) then
        return -1
    end if
    return word_at(record, ST_SIZE, 8)
end function

global function размер_файла(path_name name)
    return file_size(name)
end function

function seconds_at(sequence record, integer offset)
    return word_at(record, offset, 8) + word_at(record, offset + 8, 8) / 1e9
end function

-- {last access, last change of the contents, last change of the entry} of
-- a file, each in seconds since the epoch (time.e turns them into dates);
-- -1 when it does not exist.
global function file_times(path_name name)
    object record
    record = stat_of(name, 1)
    if atom(record) then
        return -1
    end if
    return {seconds_at(record, ST_ATIME), seconds_at(record, ST_MTIME), seconds_at(record, ST_CTIME)}
end function

global function времена_файла(path_name name)
    return file_times(name)
end function

-- 1 when name is a directory (a link to one too), else 0.
global function is_directory(path_name name)
    return is_dir(name)
end function

global function это_каталог(path_name name)
    return is_dir(name)
end function

function files_below(sequence path)
    -- path is bytes; the files of path, then those of each subdirectory
    object names
    sequence files, dirs
    atom s, block
    integer mode
    names = names_in(path)
    if atom(names) then
        return {}
    end if
    names = sort(names)
    files = {}
    dirs = {}
    block = allocate(STAT_SIZE)
    for i = 1 to length(names) do
        s = allocate_string(path & '/' & names[i])
        if c_func(lstat_, {s, block}) = 0 then
            mode = and_bits(peek4u(block + ST_MODE), S_IFMT)
            if mode = S_IFDIR then
                dirs = append(dirs, path & '/' & names[i])
            elsif mode != S_IFLNK then
                files = append(files, path & '/' & names[i])
            elsif c_func(stat_, {s, block}) != 0 then
                files = append(files, path & '/' & names[i])  -- a broken link
            elsif and_bits(peek4u(block + ST_MODE), S_IFMT) != S_IFDIR then
                files = append(files, path & '/' & names[i])  -- a link to a file
            end if
        end if
        free(s)
    end for
    free(block)
    for i = 1 to length(dirs) do
        files &= files_below(dirs[i])
    end for
    return files
end function

-- Every file under a directory and its subdirectories, as root/.../name:
-- a directory's files in order of name, then those of each subdirectory in
-- order of name. A symbolic link to a file is listed, one to a directory
-- is neither listed nor followed. {} when root does not open.
global function files_under(path_name root)
    sequence found
    found = files_below(to_system(root))
    for i = 1 to length(found) do
        found[i] = from_system(found[i])
    end for
    return found
end function

global function файлы_в_дереве(path_name root)
    return files_under(root)
end function

-- The extension of a file's name: what follows the last '.' of its last
-- part, leading dots not counting ("" for "README", ".profile", "a.").
global function file_extension(flat_text name)
    integer start
    start = length(name)
    while start >= 1 and name[start] != '/' do
        start -= 1
    end while
    start += 1
    while start <= length(name) and name[start] = '.' do
        start += 1
    end while
    for i = length(name) to start by -1 do
        if name[i] = '.' then
            return name[i + 1..$]
        end if
    end for
    return ""
end function

global function расширение_файла(flat_text name)
    return file_extension(name)
end function
