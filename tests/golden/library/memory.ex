-- Memory: blocks, C strings, 64-bit words, byte and bit conversions, IEEE
-- forms, the random generator's state.
include memory.e

atom a
a = allocate(64)
? a > #100000000        -- C memory lies above 4 GiB here
poke(a, "hello" & 0 & "tail")
? peek_string(a)
free(a)
a = allocate_string("Привет")
? equal(читать_строку_из_памяти(a), "Привет")
освободить_память(a)
a = allocate_string(repeat('x', 5000))
? length(peek_string(a))
free(a)
? allocate_string({}) > 0

a = выделить_память(32)
poke8(a, {1, -1, #123456789ABC, power(2, 53)})
? peek8u(a) ? peek8s(a + 8) ? peek8u(a + 8) = power(2, 64) - 1
printf(1, "%x %x\n", {peek4u(a + 16), peek4u(a + 20)})
? equal(peek8s({a, 4}), {1, -1, #123456789ABC, power(2, 53)})
записать_в_память_8_байт(a, -2)
? {читать_из_памяти_8_байт_со_знаком(a), читать_из_памяти_8_байт_без_знака(a) = power(2, 64) - 2}
free(a)

? int_to_bytes(1) ? int_to_bytes(-1) ? int_to_bytes(#12345678) ? целое_в_байты(256)
? bytes_to_int({1, 0, 0, 0}) ? bytes_to_int({255, 255, 255, 255}) ? байты_в_целое({0, 1})
? int_to_bits(5, 4) ? int_to_bits(-1, 8) ? целое_в_биты(6, 0)
? bits_to_int({1, 0, 1}) ? bits_to_int(repeat(1, 32)) ? биты_в_целое({})
? atom_to_float64(1) ? float64_to_atom(atom_to_float64(-2.5)) ? atom_to_float32(1)
? float32_to_atom(atom_to_float32(0.1)) = 0.1 ? плавающее_32_в_число(число_в_плавающее_32(0.5))
? плавающее_64_в_число(число_в_плавающее_64(1e300))

-- The same state gives the same numbers.
sequence state, first, again
set_rand(2024)
state = get_rand()
first = {rand(1000), rand(1000), rand(1000)}
set_rand(state)
again = {rand(1000), rand(1000), rand(1000)}
? equal(first, again)
задать_случайные(2024)
? equal({rand(1000), rand(1000), rand(1000)}, first)
? equal(состояние_случайных(), get_rand())

tick_rate(100)
частота_таймера(0)
crash_file("elsewhere.err")
crash_message("")
