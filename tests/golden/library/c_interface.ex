-- The C interface on libc, libm and zlib: library names as a user writes
-- them, routines, variables, call-backs, named C types, and pointers above
-- 4 GiB passed and returned whole.
include dll.e
include memory.e

atom libc, libm, zlib, buffer, text
libc = open_dll("libc.so.6")
libm = open_dll("m")
zlib = open_dll({"no_such_zlib", "z"})
? {libc != 0, libm != 0, zlib != 0}
? open_dll("libno_such_library.so")
puts(1, dll_error() & "\n")
? открыть_библиотеку("c") = libc
? length(ошибка_библиотеки())

? {C_CHAR, C_UCHAR, C_SHORT, C_USHORT, C_INT, C_UINT} = {#01000001, #02000001, #01000002, #02000002, #01000004, #02000004}
? {and_bits(C_LONG, 255), and_bits(C_ULONG, 255), and_bits(C_LONGLONG, 255), and_bits(C_SIZE_T, 255),
   and_bits(C_FLOAT, 255), and_bits(C_DOUBLE, 255), and_bits(C_POINTER, 255)}
? {E_INTEGER, E_ATOM, E_SEQUENCE, E_OBJECT} = {О_ЦЕЛОЕ, О_ЧИСЛО, О_РЯД, О_ОБЪЕКТ}

-- libc: strings, a pointer result, narrowing of results.
integer strlen, memcpy, strchr, atoi_char, labs, getpid_proc
strlen = define_c_func(libc, "strlen", {C_POINTER}, C_SIZE_T)
memcpy = define_c_func(libc, "memcpy", {C_POINTER, C_POINTER, C_SIZE_T}, C_POINTER)
strchr = функция_Си_определить(libc, "strchr", {C_POINTER, C_INT}, C_POINTER)
atoi_char = define_c_func(libc, "atoi", {C_POINTER}, C_CHAR)
labs = define_c_func(libc, "labs", {C_LONG}, C_LONG)
? define_c_func(libc, "no_such_function", {}, C_INT)
text = allocate_string("hello, world")
buffer = allocate(100)
? {text > #100000000, buffer > #100000000}
? c_func(strlen, {text})
? c_func(memcpy, {buffer, text, 13}) = buffer     -- a pointer result comes back whole
? peek_string(buffer)
? c_func(strchr, {text, ','}) - text
? c_func(atoi_char, {allocate_string("300")})
? c_func(labs, {-5000000000})
getpid_proc = процедура_Си_определить(libc, "srand", {C_UINT})
c_proc(getpid_proc, {7})

-- A C variable.
atom environ
environ = define_c_var(libc, "environ")
? peek8u(environ) > #100000000
? переменная_Си(libc, "no_such_variable")

-- A call-back: qsort of 64-bit integers.
function by_value(atom a, atom b)
    return compare(peek8s(a), peek8s(b))
end function
integer qsort
sequence data
data = {31, -5, 7, 5000000000, 0, -7000000000}
buffer = allocate(8 * length(data))
poke8(buffer, data)
qsort = define_c_proc(libc, "qsort", {C_POINTER, C_SIZE_T, C_SIZE_T, C_POINTER})
c_proc(qsort, {buffer, length(data), 8, call_back(routine_id("by_value"))})
? peek8s({buffer, length(data)})
? обратный_вызов(routine_id("by_value")) > 0

-- A typed call-back: doubles in and out.
function half(atom x)
    return x / 2
end function
integer halve
halve = define_c_func({}, call_back({routine_id("half"), {C_DOUBLE}, C_DOUBLE}), {C_DOUBLE}, C_DOUBLE)
? c_func(halve, {5})

-- libm: doubles and floats both ways.
integer cbrt, powf, frexp
cbrt = define_c_func(libm, "cbrt", {C_DOUBLE}, C_DOUBLE)
powf = define_c_func(libm, "powf", {C_FLOAT, C_FLOAT}, C_FLOAT)
frexp = define_c_func(libm, "frexp", {C_DOUBLE, C_POINTER}, C_DOUBLE)
? c_func(cbrt, {27}) ? c_func(powf, {2, 10})
buffer = allocate(4)
? c_func(frexp, {48, buffer}) ? peek4s(buffer)

-- zlib: its version, a checksum, and compression there and back.
integer version, crc32, compress, uncompress, bound
sequence original
atom source, packed, unpacked
object size
version = define_c_func(zlib, "zlibVersion", {}, C_POINTER)
? find('.', peek_string(c_func(version, {}))) > 1
crc32 = define_c_func(zlib, "crc32", {C_ULONG, C_POINTER, C_UINT}, C_ULONG)
printf(1, "%x\n", c_func(crc32, {0, allocate_string("hello"), 5}))
bound = define_c_func(zlib, "compressBound", {C_ULONG}, C_ULONG)
compress = define_c_func(zlib, "compress", {C_POINTER, C_POINTER, C_POINTER, C_ULONG}, C_INT)
uncompress = define_c_func(zlib, "uncompress", {C_POINTER, C_POINTER, C_POINTER, C_ULONG}, C_INT)
original = repeat('a', 1000) & "the end"
source = allocate_string(original)
size = allocate(8)
poke8(size, c_func(bound, {length(original)}))
packed = allocate(peek8u(size))
? c_func(compress, {packed, size, source, length(original)})
size = peek8u(size)   -- the compressed length
? size < 100
unpacked = allocate(2000)
buffer = allocate(8)
poke8(buffer, 2000)
? c_func(uncompress, {unpacked, buffer, packed, size})
? peek8u(buffer)
? equal(peek({unpacked, peek8u(buffer)}), original)
