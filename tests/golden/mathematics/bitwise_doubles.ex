-- Bitwise operations on doubles work on 32 bits and may give doubles.
procedure show(object x)
    print(1, x)
    puts(1, "\n")
end procedure

atom a
show(and_bits(4294967295, 4294967295))
a = or_bits(2147483648, 0)
show({a, integer(a)})
show(xor_bits(-1, 0))
show(not_bits(4294967295))
show(not_bits(0))
show(and_bits(-1.5, 3))
show(or_bits(1.9, 0))
show(xor_bits(1073741824, 1))
show(and_bits({255, 4294967295}, #F0F))
show(not_bits({0, -1, 1073741823}))
