-- Calls into the C library: open_dll, define_c_func/proc, c_func/c_proc,
-- type conversions both ways, a C variable, and qsort with a call-back.
constant INT = #01000004, UINT = #02000004, CHAR = #01000001, UCHAR = #02000001,
         SHORT = #01000002, USHORT = #02000002, DOUBLE = #03000008,
         POINTER = #02000008, LONG = #01000008

atom libc, buf, s, p, env
integer strlen_, atoi_, atoi_u, atoi_c, atoi_uc, atoi_s, atoi_us, abs_, htonl_,
        snprintf_, qsort_, getenv_, strtoull_, free_, n

libc = machine_func(50, "libc.so.6")
? libc != 0
? machine_func(50, "no_such_library.so")

-- A C string in memory the program owns.
function c_string(sequence text)
    atom a
    a = machine_func(16, length(text) + 1)
    poke(a, text & 0)
    return a
end function

function peek_string(atom a)
    sequence r
    integer c
    r = ""
    while 1 do
        c = peek(a)
        if c = 0 then exit end if
        r &= c
        a += 1
    end while
    return r
end function

strlen_ = machine_func(51, {libc, "strlen", {POINTER}, INT})
? strlen_
? c_func(strlen_, {c_string("hello, world")})
? machine_func(51, {libc, "no_such_function", {}, INT})
? machine_func(51, {libc, "no_such_function", {}, INT})   -- still nothing defined

-- Narrowing and widening of results.
atoi_ = machine_func(51, {libc, "atoi", {POINTER}, INT})
? atoi_
atoi_u = machine_func(51, {libc, "atoi", {POINTER}, UINT})
atoi_c = machine_func(51, {libc, "atoi", {POINTER}, CHAR})
atoi_uc = machine_func(51, {libc, "atoi", {POINTER}, UCHAR})
atoi_s = machine_func(51, {libc, "atoi", {POINTER}, SHORT})
atoi_us = machine_func(51, {libc, "atoi", {POINTER}, USHORT})
s = c_string("-1")
? c_func(atoi_, {s})
? c_func(atoi_u, {s})
s = c_string("511")
? c_func(atoi_c, {s})
? c_func(atoi_uc, {s})
s = c_string("131071")     -- #1FFFF
? c_func(atoi_s, {s})
? c_func(atoi_us, {s})
s = c_string("1073741824") -- past the integer range
? integer(c_func(atoi_, {s}))
? c_func(atoi_, {s})

-- Arguments: doubles are truncated, -1 reaches an unsigned parameter whole.
abs_ = machine_func(51, {libc, "abs", {INT}, INT})
? c_func(abs_, {2.9})
? c_func(abs_, {-7.99})
htonl_ = machine_func(51, {libc, "htonl", {UINT}, UINT})
? c_func(htonl_, {-1})
? c_func(htonl_, {#01000000})

-- A variadic call with a double and an integer.
buf = machine_func(16, 100)
snprintf_ = machine_func(51, {libc, "snprintf", {POINTER, INT, POINTER, DOUBLE, INT, POINTER}, INT})
n = c_func(snprintf_, {buf, 100, c_string("%.3f|%d|%s"), 3.14159, -42, c_string("end")})
? n
puts(1, peek_string(buf) & "\n")

-- A 64-bit result: a pointer into memory the C library allocated.
getenv_ = machine_func(51, {libc, "getenv", {POINTER}, POINTER})
? c_func(getenv_, {c_string("NO_SUCH_VARIABLE_HERE")})
strtoull_ = machine_func(51, {libc, "strtoull", {POINTER, POINTER, INT}, LONG})
printf(1, "%.0f\n", c_func(strtoull_, {c_string("123456789012"), 0, 10}))

-- A procedure.
free_ = machine_func(51, {libc, "free", {POINTER}, 0})
c_proc(free_, {c_func(machine_func(51, {libc, "malloc", {INT}, POINTER}), {10})})

-- A C variable: environ points at the environment's first string.
-- (setenv makes sure there is one.)
? c_func(machine_func(51, {libc, "setenv", {POINTER, POINTER, INT}, INT}),
         {c_string("OSTRUNE_C_CALLS"), c_string("1"), 1})
env = machine_func(56, {libc, "environ"})
? env > 0
? machine_func(56, {libc, "no_such_variable"})
p = peek4u(env) + peek4u(env + 4) * #100000000
p = peek4u(p) + peek4u(p + 4) * #100000000
? find('=', peek_string(p)) > 1

-- qsort with a call-back comparing two 4-byte ints through their addresses.
function by_value(atom a, atom b)
    return peek4s(a) - peek4s(b)
end function

sequence data
data = {31, -5, 7, 1000000, 0, 7, -2000000000}
p = machine_func(16, 4 * length(data))
poke4(p, data)
qsort_ = machine_func(51, {libc, "qsort", {POINTER, INT, INT, POINTER}, 0})
c_proc(qsort_, {p, length(data), 4, machine_func(52, routine_id("by_value"))})
data = peek4s({p, length(data)})
print(1, data) puts(1, "\n")
c_proc(qsort_, {p, length(data), 4, machine_func(52, {'+', routine_id("by_value")})})
print(1, peek4s({p, length(data)})) puts(1, "\n")

-- Floating-point parameters and results.
atom libm
integer sqrt_, sqrtf_, ldexp_
constant FLOAT = #03000004
libm = machine_func(50, "libm.so.6")
sqrt_ = machine_func(51, {libm, "sqrt", {DOUBLE}, DOUBLE})
sqrtf_ = machine_func(51, {libm, "sqrtf", {FLOAT}, FLOAT})
ldexp_ = machine_func(51, {libm, "ldexp", {DOUBLE, INT}, DOUBLE})
? c_func(sqrt_, {2})
? c_func(sqrtf_, {6.25})
? c_func(ldexp_, {0.75, 4})

-- Object words pass through unchanged.
? c_func(machine_func(51, {libc, "abs", {#09000004}, #09000004}), {12345})
-- A word beyond the integer range is no integer object: it becomes its number.
? integer(c_func(machine_func(51, {libc, "abs", {INT}, #09000004}), {#7FFFFFF0}))

-- Handles the program made up never reach the loader.
? machine_func(51, {12345, "strlen", {POINTER}, INT})
? machine_func(56, {12345, "environ"})

-- The table grows past its first twenty entries.
sequence ids
ids = {}
for i = 1 to 30 do
    ids &= machine_func(51, {libc, "abs", {INT}, INT})
end for
? ids[30] - ids[1]
? c_func(ids[30], {-30})
