-- Call-backs with declared C types, {routine id, argument types, result
-- type}: every C scalar arrives exactly and the result goes back in its C
-- type. Reached directly as machine-code routines, and from the C library's
-- qsort and zlib's allocator hooks.
constant CHAR = #01000001, UCHAR = #02000001, SHORT = #01000002, USHORT = #02000002,
         INT = #01000004, UINT = #02000004, LONG = #01000008, ULONG = #02000008,
         FLOAT = #03000004, DOUBLE = #03000008, POINTER = #02000008

function echo(atom x)
    printf(1, " %.17g", x)
    return x
end function

-- A native routine that calls echo with one argument of a type and reads
-- back a result of the same type.
function echo_routine(atom t)
    return machine_func(51, {{}, machine_func(52, {routine_id("echo"), {t}, t}), {t}, t})
end function

constant cases = {
    {"CHAR", CHAR, {-128, 127, -1}},
    {"UCHAR", UCHAR, {0, 255}},
    {"SHORT", SHORT, {-32768, 32767}},
    {"USHORT", USHORT, {65535}},
    {"INT", INT, {-2147483648, -5, 2147483647}},
    {"UINT", UINT, {4294967295, 4294967291, -5}},
    {"LONG", LONG, {-5, 4294967291, -2147483648, 2147483648, -5000000000, -#8000000000000000}},
    {"ULONG", ULONG, {5, 4294967291, #8000000000000000, #FFFFFFFFFFFFF800}},
    {"FLOAT", FLOAT, {0.25, -1.5, 16777216}},
    {"DOUBLE", DOUBLE, {2.5, -0.1, 1e300, 7}}
}
integer id
object back
for i = 1 to length(cases) do
    id = echo_routine(cases[i][2])
    puts(1, cases[i][1] & " saw:")
    back = {}
    for j = 1 to length(cases[i][3]) do
        back &= c_func(id, {cases[i][3][j]})
    end for
    puts(1, "\n  back:")
    for j = 1 to length(back) do
        printf(1, " %.17g", back[j])
    end for
    puts(1, "\n")
end for

-- Nine arguments of mixed kinds: integers beyond the six registers go on
-- the stack, doubles and floats in their own registers.
function mixed(atom a, atom b, atom c, atom d, atom e, atom f, atom g, atom h, atom i)
    printf(1, "%d %g %d %g %d %d %d %d %d\n", {a, b, c, d, e, f, g, h, i})
    return a + b + c + d + e + f + g + h + i
end function
constant mixed_types = {CHAR, DOUBLE, LONG, FLOAT, USHORT, INT, UINT, SHORT, LONG}
id = machine_func(51, {{}, machine_func(52, {routine_id("mixed"), mixed_types, DOUBLE}),
                       mixed_types, DOUBLE})
printf(1, "%.17g\n", c_func(id, {-1, 0.5, -5000000000, 0.25, 65535, -7, 4000000000, -2, 123456789012}))

-- A narrow result goes back widened as its type says: read as an int, a
-- signed char is sign-extended and an unsigned short zero-extended.
function give(atom x)
    return x
end function
id = machine_func(51, {{}, machine_func(52, {routine_id("give"), {LONG}, CHAR}), {LONG}, INT})
? c_func(id, {511})
id = machine_func(51, {{}, machine_func(52, {routine_id("give"), {LONG}, USHORT}), {LONG}, INT})
? c_func(id, {-1})
id = machine_func(51, {{}, machine_func(52, {routine_id("give"), {DOUBLE}, INT}), {DOUBLE}, INT})
? c_func(id, {-2.9})          -- truncated toward zero, as an argument is

atom libc, libz
libc = machine_func(50, "libc.so.6")
libz = machine_func(50, "libz.so.1")

-- qsort of doubles: the comparison takes two pointers and returns an int.
function by_value(atom a, atom b)
    atom x, y
    x = machine_func(47, peek({a, 8}))
    y = machine_func(47, peek({b, 8}))
    return (x > y) - (x < y)
end function
sequence data
atom p
data = {3.5, -1e10, 0.001, 2, -0.5}
p = machine_func(16, 8 * length(data))
for i = 1 to length(data) do
    poke(p + 8 * (i - 1), machine_func(46, data[i]))
end for
c_proc(machine_func(51, {libc, "qsort", {POINTER, ULONG, ULONG, POINTER}, 0}),
       {p, length(data), 8, machine_func(52, {routine_id("by_value"), {POINTER, POINTER}, INT})})
for i = 1 to length(data) do
    data[i] = machine_func(47, peek({p + 8 * (i - 1), 8}))
end for
? data

-- zlib compresses and expands through the program's allocator: zalloc
-- takes (opaque, unsigned items, unsigned size) and returns a pointer, zfree
-- returns nothing.
integer allocs, frees
allocs = 0
frees = 0
constant OPAQUE = #123456789A
function zalloc(atom opaque, atom items, atom size)
    allocs += opaque = OPAQUE
    return machine_func(16, items * size)
end function
function zfree(atom opaque, atom address)
    frees += opaque = OPAQUE
    machine_proc(17, address)
    return 0
end function

procedure poke_pointer(atom a, atom v)
    poke4(a, {remainder(v, #100000000), floor(v / #100000000)})
end procedure

constant Z_FINISH = 4, Z_STREAM_END = 1, STREAM_SIZE = 112
atom version, stream, text, packed, unpacked
integer deflate_init, deflate_, deflate_end, inflate_init, inflate_, inflate_end, crc32_
version = c_func(machine_func(51, {libz, "zlibVersion", {}, POINTER}), {})
deflate_init = machine_func(51, {libz, "deflateInit_", {POINTER, INT, POINTER, INT}, INT})
deflate_ = machine_func(51, {libz, "deflate", {POINTER, INT}, INT})
deflate_end = machine_func(51, {libz, "deflateEnd", {POINTER}, INT})
inflate_init = machine_func(51, {libz, "inflateInit_", {POINTER, POINTER, INT}, INT})
inflate_ = machine_func(51, {libz, "inflate", {POINTER, INT}, INT})
inflate_end = machine_func(51, {libz, "inflateEnd", {POINTER}, INT})
crc32_ = machine_func(51, {libz, "crc32", {ULONG, POINTER, UINT}, ULONG})

sequence original
original = repeat('a', 1000) & "the end"
text = machine_func(16, length(original))
poke(text, original)
packed = machine_func(16, 2000)
unpacked = machine_func(16, 2000)

-- A fresh stream whose hooks are the program's routines.
procedure new_stream(atom next_in, integer avail_in, atom next_out)
    stream = machine_func(16, STREAM_SIZE)
    mem_set(stream, 0, STREAM_SIZE)
    poke_pointer(stream, next_in)
    poke4(stream + 8, avail_in)
    poke_pointer(stream + 24, next_out)
    poke4(stream + 32, 2000)
    poke_pointer(stream + 64, machine_func(52, {routine_id("zalloc"), {POINTER, UINT, UINT}, POINTER}))
    poke_pointer(stream + 72, machine_func(52, {routine_id("zfree"), {POINTER, POINTER}, 0}))
    poke_pointer(stream + 80, OPAQUE)
end procedure

integer packed_size
new_stream(text, length(original), packed)
? c_func(deflate_init, {stream, 9, version, STREAM_SIZE})
? c_func(deflate_, {stream, Z_FINISH}) = Z_STREAM_END
packed_size = peek4u(stream + 40)
? packed_size < 100
? c_func(deflate_end, {stream})

new_stream(packed, packed_size, unpacked)
? c_func(inflate_init, {stream, version, STREAM_SIZE})
? c_func(inflate_, {stream, Z_FINISH}) = Z_STREAM_END
? c_func(inflate_end, {stream})
? equal(peek({unpacked, peek4u(stream + 40)}), original)
? {allocs > 0, allocs = frees}
printf(1, "crc32 %x\n", c_func(crc32_, {0, text, length(original)}))
