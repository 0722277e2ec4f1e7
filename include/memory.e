-- Memory: blocks of C memory, C strings, 64-bit words, number-to-bytes and
-- number-to-bits conversions, the random generator's seed, crash handling.

type address(object a)
    -- a machine address: a whole number from 1 to 2^64 - 1
    if atom(a) then
        return a >= 1 and a = floor(a)
    end if
    return 0
end type

type byte_count(object n)
    if atom(n) then
        return n >= 0 and n = floor(n)
    end if
    return 0
end type

type bit_count(object n)
    if integer(n) then
        return n >= 0 and n <= 53
    end if
    return 0
end type

type byte_sequence(object s)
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

type routine(object id)
    if integer(id) then
        return id >= 0
    end if
    return 0
end type

-- n bytes of C memory (their content is undefined), or 0 when there is not enough.
global function allocate(byte_count n)
    return machine_func(16, n)
end function

global function выделить_память(byte_count n)
    return allocate(n)
end function

-- Gives back a block from allocate.
global procedure free(address a)
    machine_proc(17, a)
end procedure

global procedure освободить_память(address a)
    free(a)
end procedure

-- A new block holding text and a 0 byte after it (a C string), or 0.
global function allocate_string(byte_sequence text)
    atom a
    a = allocate(length(text) + 1)
    if a != 0 then
        poke(a, text & 0)
    end if
    return a
end function

global function выделить_строку(byte_sequence text)
    return allocate_string(text)
end function

-- The C library's strlen, which reads no byte past the string's end (a
-- block of C memory may end right after it). Defined at once: looking it
-- up later would release the loader's message that dll.e reads with it.
constant strlen = machine_func(51, {machine_func(50, "libc.so.6"), "strlen", {#02000008}, #02000008})

-- The bytes at address a up to the first 0 byte (a C string).
global function peek_string(address a)
    return peek({a, c_func(strlen, {a})})
end function

global function читать_строку_из_памяти(address a)
    return peek_string(a)
end function

constant TWO_32 = #100000000

-- peek8u/peek8s of one address, or of {address, count} for count words.
function peek8(object where, integer signed)
    sequence words, r
    object low, high
    if atom(where) then
        words = peek4u({where, 2})
    else
        words = peek4u({where[1], 2 * where[2]})
    end if
    r = repeat(0, length(words) / 2)
    for i = 1 to length(r) do
        low = words[2 * i - 1]
        high = words[2 * i]
        if signed and high >= #80000000 then
            high -= TWO_32
        end if
        r[i] = high * TWO_32 + low
    end for
    if atom(where) then
        return r[1]
    end if
    return r
end function

type peek_place(object p)
    if atom(p) then
        return address(p)
    elsif length(p) = 2 then
        return address(p[1]) and byte_count(p[2])
    end if
    return 0
end type

-- The unsigned 64-bit word at an address (a double beyond 2^53 loses its low bits).
global function peek8u(peek_place a)
    return peek8(a, 0)
end function

global function читать_из_памяти_8_байт_без_знака(peek_place a)
    return peek8u(a)
end function

-- The signed 64-bit word at an address.
global function peek8s(peek_place a)
    return peek8(a, 1)
end function

global function читать_из_памяти_8_байт_со_знаком(peek_place a)
    return peek8s(a)
end function

function fits_64_bits(object x)
    if atom(x) then
        return x >= -TWO_32 * #80000000 and x < TWO_32 * TWO_32
    end if
    return 0
end function

type words_64(object x)
    -- an atom, or a sequence of atoms, each from -2^63 to 2^64 - 1
    if atom(x) then
        return fits_64_bits(x)
    end if
    for i = 1 to length(x) do
        if not fits_64_bits(x[i]) then
            return 0
        end if
    end for
    return 1
end type

-- Writes x (an atom, or a sequence of atoms) as 64-bit words from address a.
global procedure poke8(address a, words_64 x)
    sequence words
    object v, high
    if atom(x) then
        x = {x}
    end if
    words = repeat(0, 2 * length(x))
    for i = 1 to length(x) do
        v = floor(x[i])
        high = floor(v / TWO_32)
        words[2 * i - 1] = v - high * TWO_32
        if high < 0 then
            high += TWO_32  -- two's complement of the high word alone stays exact
        end if
        words[2 * i] = high
    end for
    poke4(a, words)
end procedure

global procedure записать_в_память_8_байт(address a, object x)
    poke8(a, x)
end procedure

-- The 4 bytes of a 32-bit integer, least significant first.
global function int_to_bytes(atom x)
    sequence bytes
    x = floor(x)
    if x < 0 then
        x += TWO_32
    end if
    bytes = repeat(0, 4)
    for i = 1 to 4 do
        bytes[i] = remainder(x, 256)
        x = floor(x / 256)
    end for
    return bytes
end function

global function целое_в_байты(atom x)
    return int_to_bytes(x)
end function

-- The unsigned number that bytes (least significant first) make.
global function bytes_to_int(byte_sequence bytes)
    atom x
    x = 0
    for i = length(bytes) to 1 by -1 do
        x = x * 256 + and_bits(bytes[i], 255)
    end for
    return x
end function

global function байты_в_целое(byte_sequence bytes)
    return bytes_to_int(bytes)
end function

-- The lowest n bits of x (two's complement for a negative x), least significant first.
global function int_to_bits(atom x, bit_count n)
    sequence bits
    x = floor(x)
    if x < 0 then
        x += power(2, n)
    end if
    bits = repeat(0, n)
    for i = 1 to n do
        bits[i] = remainder(x, 2)
        x = floor(x / 2)
    end for
    return bits
end function

global function целое_в_биты(atom x, bit_count n)
    return int_to_bits(x, n)
end function

-- The unsigned number that bits (least significant first) make.
global function bits_to_int(byte_sequence bits)
    atom x
    x = 0
    for i = length(bits) to 1 by -1 do
        x = x * 2 + (bits[i] != 0)
    end for
    return x
end function

global function биты_в_целое(byte_sequence bits)
    return bits_to_int(bits)
end function

-- The 8 bytes of x as an IEEE double, least significant first.
global function atom_to_float64(atom x)
    return machine_func(46, x)
end function

global function число_в_плавающее_64(atom x)
    return atom_to_float64(x)
end function

-- The double that 8 bytes (least significant first) hold.
global function float64_to_atom(sequence bytes)
    return machine_func(47, bytes)
end function

global function плавающее_64_в_число(sequence bytes)
    return float64_to_atom(bytes)
end function

-- The 4 bytes of x as an IEEE single, least significant first.
global function atom_to_float32(atom x)
    return machine_func(48, x)
end function

global function число_в_плавающее_32(atom x)
    return atom_to_float32(x)
end function

-- The single that 4 bytes hold, as a double.
global function float32_to_atom(sequence bytes)
    return machine_func(49, bytes)
end function

global function плавающее_32_в_число(sequence bytes)
    return float32_to_atom(bytes)
end function

-- Seeds rand: an integer seed, or a state from get_rand; the same seed gives the same numbers.
global procedure set_rand(object seed)
    if atom(seed) then
        machine_proc(35, seed)
    else
        machine_proc(67, seed)
    end if
end procedure

global procedure задать_случайные(object seed)
    set_rand(seed)
end procedure

-- The random generator's state, to give to set_rand later.
global function get_rand()
    return machine_func(67, 0)
end function

global function состояние_случайных()
    return get_rand()
end function

-- text is shown instead of the usual message when the run fails ("" removes it).
global procedure crash_message(sequence text)
    machine_proc(37, text)
end procedure

global procedure сообщение_при_сбое(sequence text)
    crash_message(text)
end procedure

-- The failure report goes to this file instead of ex.err.
global procedure crash_file(sequence name)
    machine_proc(57, name)
end procedure

global procedure файл_сбоя(sequence name)
    crash_file(name)
end procedure

-- Function id runs (with the argument 0) when the run fails.
global procedure crash_routine(routine id)
    machine_proc(66, id)
end procedure

global procedure подпрограмма_при_сбое(routine id)
    crash_routine(id)
end procedure

-- Asks for a clock rate; time() here always counts in the system's own
-- ticks, so the rate is only remembered.
atom requested_tick_rate
requested_tick_rate = 0

global procedure tick_rate(atom rate)
    requested_tick_rate = rate
end procedure

global procedure частота_таймера(atom rate)
    tick_rate(rate)
end procedure
