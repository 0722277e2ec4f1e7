-- The C interface: opening shared libraries, defining C routines and
-- variables, call-backs, and the C types of this platform (x86-64 Linux:
-- long, size_t and pointers are 8 bytes, so a pointer result is never cut).

include memory.e

-- A type is its size in bytes, plus its kind in the high byte: 1 signed,
-- 2 unsigned, 3 floating point, 6 to 9 the language's own objects.
global constant
    C_CHAR = #01000001, C_UCHAR = #02000001,
    C_SHORT = #01000002, C_USHORT = #02000002,
    C_INT = #01000004, C_UINT = #02000004,
    C_LONG = #01000008, C_ULONG = #02000008,
    C_LONGLONG = #01000008, C_SIZE_T = #02000008,
    C_FLOAT = #03000004, C_DOUBLE = #03000008,
    C_POINTER = #02000008,
    E_INTEGER = #06000004, E_ATOM = #07000004, E_SEQUENCE = #08000004, E_OBJECT = #09000004

global constant
    СИ_ЗНАК = C_CHAR, СИ_БЕЗЗНАКОВЫЙ_ЗНАК = C_UCHAR,
    СИ_КОРОТКОЕ = C_SHORT, СИ_БЕЗЗНАКОВОЕ_КОРОТКОЕ = C_USHORT,
    СИ_ЦЕЛОЕ = C_INT, СИ_БЕЗЗНАКОВОЕ_ЦЕЛОЕ = C_UINT,
    СИ_ДЛИННОЕ = C_LONG, СИ_БЕЗЗНАКОВОЕ_ДЛИННОЕ = C_ULONG,
    СИ_ДЛИННОЕ_ДЛИННОЕ = C_LONGLONG, СИ_РАЗМЕР = C_SIZE_T,
    СИ_ПЛАВАЮЩЕЕ = C_FLOAT, СИ_ДВОЙНОЕ = C_DOUBLE,
    СИ_УКАЗАТЕЛЬ = C_POINTER,
    О_ЦЕЛОЕ = E_INTEGER, О_ЧИСЛО = E_ATOM, О_РЯД = E_SEQUENCE, О_ОБЪЕКТ = E_OBJECT

type library(object handle)
    if atom(handle) then
        return handle > 0
    end if
    return 0
end type

type library_names(object names)
    -- a name, or a sequence of names to try in turn
    if sequence(names) then
        if length(names) = 0 then
            return 0
        end if
        for i = 1 to length(names) do
            if not integer(names[i]) and not sequence(names[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

type c_name(object name)
    if sequence(name) then
        return length(name) > 0
    end if
    return 0
end type

type c_types(object types)
    if sequence(types) then
        for i = 1 to length(types) do
            if not atom(types[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

type routine(object id)
    if integer(id) then
        return id >= 0
    end if
    return 0
end type

-- libc's dlerror, read right after a failed open
integer dlerror
dlerror = -2
sequence last_dll_error
last_dll_error = ""

-- The names a user may write for one library, in the order tried: the
-- name itself, then for a bare name like "z" the usual file names.
function candidates(sequence name)
    sequence names
    names = {name}
    if not find('/', name) and not match(".so", name) then
        if match("lib", name) != 1 then
            names &= {"lib" & name & ".so"}
            name = "lib" & name
        end if
        names &= {name & ".so"}
        for v = 0 to 9 do
            names &= {sprintf("%s.so.%d", {name, v})}
        end for
    elsif length(name) > 3 and equal(name[$ - 2..$], ".so") then
        for v = 0 to 9 do
            names &= {sprintf("%s.%d", {name, v})}
        end for
    end if
    return names
end function

function open_one(sequence name)
    atom handle
    handle = machine_func(50, name)
    if handle = 0 and length(last_dll_error) = 0 then
        if dlerror >= 0 then
            handle = c_func(dlerror, {})
            if handle != 0 then
                last_dll_error = peek_string(handle)
            end if
            handle = 0
        end if
    end if
    return handle
end function

-- Opens a shared library by its file name ("libc.so.6", "libz.so"), its
-- bare name ("z", "m"), or the first of a list of names that opens. The
-- handle, or 0 when none opens: then dll_error() says why.
global function open_dll(library_names names)
    atom handle
    sequence tried
    if integer(names[1]) then
        names = {names}
    end if
    if dlerror = -2 then
        -- defined before any failure, so that its text is still there to read
        dlerror = machine_func(51, {machine_func(50, "libc.so.6"), "dlerror", {}, C_POINTER})
    end if
    last_dll_error = ""
    for i = 1 to length(names) do
        tried = candidates(names[i])
        for j = 1 to length(tried) do
            handle = open_one(tried[j])
            if handle != 0 then
                last_dll_error = ""
                return handle
            end if
        end for
    end for
    return 0
end function

global function открыть_библиотеку(library_names names)
    return open_dll(names)
end function

-- Why the last open_dll failed, in the loader's words ("" after a success).
global function dll_error()
    return last_dll_error
end function

global function ошибка_библиотеки()
    return dll_error()
end function

-- A C routine id for a function of the library (or, with {} as the
-- library, for machine code at the address given as name) taking arguments
-- of the given types and returning result; -1 when the library has no such function.
global function define_c_func(object lib, object name, c_types arguments, atom result)
    return machine_func(51, {lib, name, arguments, result})
end function

global function функция_Си_определить(object lib, object name, c_types arguments, atom result)
    return define_c_func(lib, name, arguments, result)
end function

-- As define_c_func, for a routine with no result (called with c_proc).
global function define_c_proc(object lib, object name, c_types arguments)
    return machine_func(51, {lib, name, arguments, 0})
end function

global function процедура_Си_определить(object lib, object name, c_types arguments)
    return define_c_proc(lib, name, arguments)
end function

-- The address of a C variable of the library, or -1.
global function define_c_var(library lib, c_name name)
    return machine_func(56, {lib, name})
end function

global function переменная_Си(library lib, c_name name)
    return define_c_var(lib, name)
end function

type call_back_of(object x)
    -- a routine id, or {routine id, argument types, result type}
    if integer(x) then
        return x >= 0
    elsif sequence(x) then
        if length(x) = 3 then
            return integer(x[1]) and c_types(x[2]) and atom(x[3])
        end if
    end if
    return 0
end type

-- An address that native code calls to run a function: for a routine id,
-- its arguments arrive as whole 64-bit words and its result goes back as
-- an integer; for {routine id, argument types, result type} (the types of
-- define_c_func), each argument arrives and the result goes back in its C
-- type. At most 9 arguments.
global function call_back(call_back_of x)
    return machine_func(52, x)
end function

global function обратный_вызов(call_back_of x)
    return call_back(x)
end function
