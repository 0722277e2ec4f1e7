-- Text at the C edges (UTF-8 both ways, the bands), repr and pretty_print
-- with Cyrillic text, counting, ranges, zlib.
include std.e

procedure show(object x)
    puts(1, repr(x) & "\n")
end procedure

sequence data
show(utf8_encode(""))
show(utf8_encode("abc"))
show(utf8_encode("ð¦¨ª"))
show(utf8_encode({176, 219, 252, 255, UNICODE_BAND + #20AC, UNICODE_BAND + #1F600, UNICODE_BAND + #7F, BYTE_BAND + #FF}))
show(utf8_decode({}))
data = utf8_decode({#D0, #81, #D0, #B6, #E2, #82, #AC, #F0, #9F, #98, #80})
show({data[1..2], data[3] - UNICODE_BAND, data[4] - UNICODE_BAND})
show(utf8_decode({#C0, #80, #ED, #A0, #80, #F4, #90, #80, #80, #FF, #E2, #82, 'x', #D0}))
show(equal(utf8_decode(utf8_encode(range(0, 255))), range(0, 255)))
show(equal(utf8_encode(utf8_decode(range(0, 255))), range(0, 255)))
show({unicode_of('ð'), unicode_of('ï'), unicode_of(255), unicode_of(UNICODE_BAND + #20AC), unicode_of(BYTE_BAND + 1)})
show({char_of_unicode(#401), char_of_unicode(#44F), char_of_unicode(#2591), char_of_unicode(#20AC) - UNICODE_BAND})
show(text_of_bytes({#EF, #BB, #BF} & utf8_encode("¤ ")))
show(text_of_bytes(utf8_encode("¤ ")))
show(text_of_bytes("¤ "))
show(text_of_bytes(""))
show(to_system("ä ©«"))
show(to_system({'a', UNICODE_BAND + #20AC, BYTE_BAND + #FF}))
show(from_system({#D0, #81}))
show(length(utf8_decode(utf8_encode(repeat('¦', 1000000)))))

puts(1, "-- repr and pretty_print\n")
show({"ð¦", "line\n\ttab\r", "quote \" and \\", 1.5, 0.1, -7, {}, {{}}, {1, 2}, {7, 'a'}, {" ", {"¡"}}})
puts(1, repr(1/3) & " " & repr("") & " " & repr({0}) & "\n")
show(equal(value(repr({"ð¦", 0.1, {"x\n"}, -2})), {GET_SUCCESS, {"ð¦", 0.1, {"x\n"}, -2}}))
pretty_print(1, {"ð¦", "abc", 5, {"¦\n"}}, {3})
pretty_print(1, {"ð¦", "abc"}, {2})
pretty_print(1, {"ð¦", "abc"}, {3, 2, 1, 10})

puts(1, "-- counting and ranges\n")
integer m
m = tally({"b", "a", "b", "c", "b", "a"})
show(most_common(m, 2))
show(most_common(m, 10))
show(most_common(m, 0))
show(map_get(m, "z", 0))
map_free(m)
m = tally({})
show(most_common(m, 3))
show({range(1, 5), range(5, 1), range(3, 3), range_by(10, 1, -3), range_by(0, 1, 0.25), range_by(1, 2, -1)})

puts(1, "-- zlib\n")
sequence packed
data = repeat('a', 10000) & range(0, 255)
packed = zlib_compress(data, 9)
show(length(packed) < 400)
show(equal(zlib_decompress(packed), data))
show(equal(zlib_decompress(zlib_compress({}, -1)), {}))
show(zlib_decompress({1, 2, 3}))
packed[10] = xor_bits(packed[10], 255)
show(zlib_decompress(packed))
printf(1, "%08x %08x\n", {crc32("hello"), crc32({})})
show(length(zlib_version()) > 0)
