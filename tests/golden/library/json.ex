-- JSON: every kind read and written back, the order of keys, escapes and
-- surrogate pairs, exact numbers, the errors with their line and column,
-- files, big documents.
include std.e

procedure round_trip(sequence text)
    object v
    v = json_parse(text)
    if length(json_error(v)) then
        puts(1, text & "  ->  " & json_error(v) & "\n")
    else
        puts(1, text & "  ->  " & json_write(v) & "\n")
        json_free(v)
    end if
end procedure

constant documents = {
    "{\"b\": [1, -2, 3.5, -0.25e2, 1E3, 0, -0], \"a\": {\"x\": null}}",
    "[true, false, null, \"\", [], {}]",
    "  \"just a string\"  ",
    "12345678901234567890",
    "[0.1, 1e-300, 1.7976931348623157e308, 5e-324, 123456789012, -1073741824, 1073741824]",
    "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f\"]",
    "[\"\\u0416\\u0451\"]",
    "{\"ключ\": \"значение\", \"\": 1}",
    "[[[[[[[[[[1]]]]]]]]]]",
    "{\"a\": 1, \"a\": 2}"
}
for i = 1 to length(documents) do
    round_trip(documents[i])
end for

puts(1, "-- the mapping\n")
object v
v = json_parse("{\"n\": 1.5, \"s\": \"Ёж\", \"t\": true, \"l\": [1, null]}")
? v[1] = JSON_OBJECT
puts(1, repr(map_get(v[2], "s", 0)) & "\n")
? equal(map_get(v[2], "t", 0), JSON_TRUE)
? map_get(v[2], "n", 0)
? equal(map_get(v[2], "l", 0), {JSON_ARRAY, {1, JSON_NULL}})
puts(1, json_write_indented(v) & "\n")
json_free(v)
? map(v[2])
puts(1, json_write(json_object({{"k", json_array({1, "два", JSON_FALSE})}})) & "\n")
puts(1, json_write_indented(json_array({})) & json_write_indented(json_object({})) & "\n")

puts(1, "-- the order of keys\n")
v = json_parse("{\"z\": 1, \"a\": {\"y\": 2, \"b\": 3}, \"m\": [], \"z\": 4}")
puts(1, json_write(v) & "\n")
map_put(v[2], "c", 5)
map_put(v[2], "b", 6)
map_remove(v[2], "m")
puts(1, json_write(v) & "\n")
json_free(v)
puts(1, json_write(json_object({{"q", 1}, {"p", 2}, {"q", 3}})) & "\n")
integer m
m = map_new()
map_put(m, "y", 1)
map_put(m, "x", 2)
puts(1, json_write({JSON_OBJECT, m}) & "\n")

puts(1, "-- surrogate pairs and characters CP866 lacks\n")
v = json_parse("\"\\ud83d\\ude00\\u20AC\"")
? {unicode_of(v[1]), unicode_of(v[2])}
? equal(json_write(v), {'"', UNICODE_BAND + #1F600, UNICODE_BAND + #20AC, '"'})
? utf8_encode(json_write(v))

puts(1, "-- wrong texts\n")
constant wrong = {
    "",
    "   ",
    "[1, 2,]",
    "{\"a\" 1}",
    "{\"a\": 1,}",
    "{1: 2}",
    "[1 2]",
    "[01]",
    "[1.]",
    "[.5]",
    "[1e]",
    "[-]",
    "[tru]",
    "[nul]",
    "\"abc",
    "\"a\\qb\"",
    "\"a\\u12g4\"",
    "\"\\ud800\"",
    "\"\\ud800\\u0041\"",
    "\"\\udc00\"",
    "\"tab\there\"",
    "[1]\n\n   x",
    "{\n  \"a\": [\n    1,\n    ?\n  ]\n}"
}
for i = 1 to length(wrong) do
    printf(1, "%s  ->  %s\n", {repr(wrong[i]), json_error(json_parse(wrong[i]))})
end for

puts(1, json_error(json_parse(repeat('[', 6000))) & "\n")
puts(1, "-- files\n")
v = json_parse("{\"город\": \"Москва\", \"население\": 13010112}")
? json_save("out.json", v)
? read_file("out.json")
json_free(v)
v = json_read("out.json")
puts(1, json_write(v) & "\n")
json_free(v)
? json_error(json_read("no_such_file.json"))

puts(1, "-- a big document\n")
sequence big
big = "["
for i = 1 to 20000 do
    big &= sprintf("{\"id\": %d, \"name\": \"item %d\", \"price\": %g, \"tags\": [\"a\", \"б\"]},", {i, i, i / 8})
end for
big[$] = ']'
v = json_parse(big)
? length(v[2])
? map_get(v[2][20000][2], "price", 0)
? length(json_write(v))
json_free(v)
