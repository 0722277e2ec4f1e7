-- Text: case in both alphabets (CP866, ё included), trim, split, join,
-- wildcard matching and pretty_print, with the English and Russian names.
include text.e

puts(1, upper("Hello, World! Привет, ёжик! Ёлка, Єє Її Ўў") & "\n")
puts(1, lower("Hello, World! ПРИВЕТ, ЁЖИК! ёЛКА, Єє Її Ўў") & "\n")
puts(1, прописные("абвгдежзийклмнопрстуфхцчшщъыьэюя") & "\n")
puts(1, строчные("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ") & "\n")
-- every byte outside the letters stays as it is
sequence all, changed
all = repeat(0, 256)
for c = 0 to 255 do
    all[c + 1] = c
end for
changed = {}
for c = 0 to 255 do
    if upper(c) != c then
        changed &= c
    end if
end for
? length(changed)
? equal(lower(upper(all)), lower(all))
? upper({'a', {'b', {"ё"}}, 1.5, -1, 300})
? lower('Q')

? trim("  \t text with blanks \r\n")
? обрезать("   ")
? split("a,b,,c,", ',')
? split("one--two--", "--")
? split("", ',')
? разбить("нет", ' ')
puts(1, join({"a", "b", "c"}, ", ") & "\n")
? join({}, ',')
puts(1, соединить(split("x y z", ' '), '+') & "\n")

constant wild = {
    {"*", ""}, {"*", "abc"}, {"a*", "abc"}, {"*c", "abc"}, {"a*c", "abc"}, {"a?c", "abc"},
    {"a?c", "ac"}, {"?", ""}, {"", ""}, {"", "a"}, {"abc", "abc"}, {"abc", "abd"},
    {"*b*", "abc"}, {"*x*", "abc"}, {"a*b*c", "aXbYc"}, {"a*b*c", "aXbY"}, {"**a", "ba"},
    {"*.txt", "notes.txt"}, {"*.txt", "notes.txt.bak"}, {"A*", "abc"}, {"*ab", "abab"},
    {"?*?", "ab"}, {"?*?", "a"}, {"ф*я", "фамилия"}
}
for i = 1 to length(wild) do
    printf(1, "%-8s %-14s %d\n", wild[i] & wildcard_match(wild[i][1], wild[i][2]))
end for
? сопоставить_по_маске("*", "всё")
? {wildcard_file("*", ".hidden"), wildcard_file(".*", ".hidden"), wildcard_file("*.e", "std.e"),
   сопоставить_имя_файла("?", "x")}

-- pretty_print: options {text, indent, start column, width, integer format, double format}.
constant data = {1, 2.5, "text", {"nested", {10, 20, {}}}, "tab\there", 65}
pretty_print(1, data, {})
pretty_print(1, data, {0})
pretty_print(1, data, {1, 4, 1, 30})
pretty_print(1, data, {2, 2, 5, 200})
pretty_print(1, {255, 1/3}, {0, 2, 1, 78, "#%x", "%.3f"})
печатать_красиво(1, {}, {})
pretty_print(1, 7, {})
-- pretty_print asks only whether each level fits the line, so a deep object
-- costs it time in proportion to its depth, not to the cube of it.
object deep
integer fn
deep = {}
for i = 1 to 5000 do
    deep = {deep}
end for
fn = open("deep.txt", "w")
pretty_print(fn, deep, {2, 0})
close(fn)
integer lines
object line
fn = open("deep.txt", "r")
lines = 0
line = gets(fn)
while sequence(line) do
    lines += 1
    line = gets(fn)
end while
close(fn)
? lines
