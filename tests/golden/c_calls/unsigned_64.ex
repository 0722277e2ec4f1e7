-- 8-byte integers both ways: an unsigned argument carries 0 to 2^64-1 as far
-- as a double holds it and a negative one its two's complement; a signed one
-- does not saturate at 2^63; results at the ends of both ranges.
constant INT = #01000004, LONG = #01000008, ULONG = #02000008,
         POINTER = #02000008

atom libc, buf
integer snprintf_u, snprintf_s, strtoull_, strtoll_, labs_

libc = machine_func(50, "libc.so.6")
buf = machine_func(16, 100)

function c_string(sequence text)
    atom a
    a = machine_func(16, length(text) + 1)
    poke(a, text & 0)
    return a
end function

function peek_string(atom a)
    sequence r
    r = ""
    while peek(a) != 0 do
        r &= peek(a)
        a += 1
    end while
    return r
end function

snprintf_u = machine_func(51, {libc, "snprintf", {POINTER, INT, POINTER, ULONG}, INT})
snprintf_s = machine_func(51, {libc, "snprintf", {POINTER, INT, POINTER, LONG}, INT})
strtoull_ = machine_func(51, {libc, "strtoull", {POINTER, POINTER, INT}, ULONG})
strtoll_ = machine_func(51, {libc, "strtoll", {POINTER, POINTER, INT}, LONG})
labs_ = machine_func(51, {libc, "labs", {LONG}, LONG})

procedure show(integer id, sequence format, atom x)
    integer n
    n = c_func(id, {buf, 100, c_string(format), x})
    puts(1, peek_string(buf) & "\n")
end procedure

-- An unsigned result comes back and goes out again unchanged.
atom big
big = c_func(strtoull_, {c_string("18446744073709549568"), 0, 10})
printf(1, "%.0f\n", big)
show(snprintf_u, "%llx", big)
show(snprintf_u, "%llx", #C000000000000000)
show(snprintf_u, "%llx", #8000000000000000)
show(snprintf_u, "%llu", 9007199254740993)     -- as the double holds it
show(snprintf_u, "%llx", -1)                   -- two's complement
show(snprintf_u, "%llx", -5000000000)
show(snprintf_u, "%llx", 1e30)                 -- beyond: the nearest end
-- Signed: the same 64-bit pattern, read as signed.
show(snprintf_s, "%lld", #C000000000000000)
show(snprintf_s, "%lld", -9223372036854775808)
show(snprintf_s, "%lld", -5000000000)
show(snprintf_s, "%lld", 4294967296)
? c_func(labs_, {-5000000000})

-- Results at the ends of the 8-byte ranges.
printf(1, "%.0f\n", c_func(strtoll_, {c_string("9223372036854775807"), 0, 10}))
printf(1, "%.0f\n", c_func(strtoll_, {c_string("-9223372036854775808"), 0, 10}))
? c_func(strtoll_, {c_string("-1073741824"), 0, 10})
? integer(c_func(strtoll_, {c_string("-1073741825"), 0, 10}))
printf(1, "%.0f\n", c_func(strtoull_, {c_string("18446744073709551615"), 0, 10}))
? c_func(strtoull_, {c_string("1073741823"), 0, 10})
? integer(c_func(strtoull_, {c_string("1073741824"), 0, 10}))
