-- Reading values: value on every notation and on malformed text, the
-- sprint/value round trip, get from a file, to_number, the prompts.
include values.e

constant texts = {
    "42", "-17", "+5", "1073741823", "1073741824", "-1073741824", "0000000001",
    "2.5", "-0.125", ".5", "1e3", "1E-3", "2.5e+2", "1.7976931348623157e308",
    "4.9e-324", "123456789012345678901234567890", "0.1000000000000000055511151231257827",
    "#FF", "#7FFFFFFF", "-#10", "'a'", "'\\n'", "'\\''", "\"\"", "\"a\\tb\\\"c\\\\\"",
    "{}", "{1,{2,{3}},\"x\"}", "  { 1 , -- a comment\n 2 }  ", "\t\n 7 -- trailing",
    -- malformed
    "", "   ", "-- only a comment", "{1,2", "{1,,2}", "{1 2}", "1.", "1e", "1e+", "#",
    "#ff", "\"abc", "\"a\nb\"", "'ab'", "''", "'\\q'", "\"\\q\"", "abc", "-", "}", "{,}"
}

-- A text with its line ends and tabs made visible.
function shown(sequence text)
    sequence r
    r = "["
    for i = 1 to length(text) do
        if text[i] = '\n' then
            r &= "\\n"
        elsif text[i] = '\t' then
            r &= "\\t"
        else
            r &= text[i]
        end if
    end for
    return r & "]"
end function

for i = 1 to length(texts) do
    puts(1, shown(texts[i]) & " -> ")
    print(1, value(texts[i]))
    puts(1, "\n")
end for

-- Only the first object is read.
? value("1 2")

-- The round trip keeps every double exactly and every nesting.
constant samples = {0.1, 1/3, -2/3, 1e-300, 1.7976931348623157e308, 4.9e-324, 123456.789,
                    1e15 + 0.5, 2.5, 1073741824.0, -1073741825.0, 3.0e22, 7e-22}
sequence x, back
integer bad
bad = 0
for i = 1 to length(samples) do
    back = value(sprint(samples[i]))
    if back[1] != GET_SUCCESS or back[2] != samples[i] then
        printf(1, "lost %.17g\n", samples[i])
        bad += 1
    end if
end for
set_rand(12345)
for i = 1 to 3000 do
    x = {(rand(1000000000) / rand(1000000)) * power(10, rand(600) - 300)}
    back = value(sprint(x))
    if not equal(back, {GET_SUCCESS, x}) then
        printf(1, "lost %.17g\n", x)
        bad += 1
    end if
end for
x = {1, -2, {3.25, {"text", {}}, {{{0.1}}}}, "\n\t\"\\", 1073741823, -1073741824, 1e100}
? equal(value(sprint(x)), {GET_SUCCESS, x})
? bad
puts(1, sprint(x) & "\n")
-- A deep object costs sprint time in proportion to its text.
sequence deep
deep = {}
for i = 1 to 300000 do
    deep = {deep, i}
end for
x = sprint(deep)
? {length(x), x[1..6], x[$ - 6..$]}
? equal(value(x), {GET_SUCCESS, deep})
puts(1, sprint(1/3) & " " & sprint(0.5) & " " & sprint(-1e-5) & " " & sprint(3.0) & "\n")
puts(1, печатать_в_текст({1, 2.5}) & "\n")
? значение("{1,2}")

-- get: one object after another from a file, then the end of the file.
integer fn
object r
fn = open("objects.txt", "w")
puts(fn, "1 {2, \"three\"}-- comment\n  4.5{}'x'\n -6")
close(fn)
fn = open("objects.txt", "r")
while 1 do
    r = get(fn)
    print(1, r)
    puts(1, "\n")
    if r[1] != GET_SUCCESS then
        exit
    end if
end while
close(fn)
fn = open("objects.txt", "w")
puts(fn, "{1, oops}")
close(fn)
fn = open("objects.txt", "r")
? получить_объект(fn)
close(fn)

-- to_number converts exactly as a literal in source does.
constant numbers = {"12", " -12 ", "+3", "1073741824", "0.1", "1.5e3", "1e400", "#FFFF", "-#10",
                    "1.23", "12a", "", " ", "1.", ".5", "1e", "#", "#ab", "--1", "1 2"}
for i = 1 to length(numbers) do
    r = to_number(numbers[i])
    printf(1, "%-12s %d ", {shown(numbers[i]), r[1]})
    print(1, r[2])
    puts(1, "\n")
end for
? equal(to_number("1.23"), {GET_SUCCESS, 1.23})
? equal(to_number("0.1234567890123456789"), {GET_SUCCESS, 0.1234567890123456789})
-- Long texts keep all their digits and their exponent.
? equal(to_number("1" & repeat('0', 500) & "e-400"), {GET_SUCCESS, 1e100})
? equal(value("0." & repeat('0', 450) & "1e400"), {GET_SUCCESS, 1e-51})
? в_число("7")
? {GET_SUCCESS, GET_EOF, GET_FAIL} = {ЧТЕНИЕ_УСПЕШНО, ЧТЕНИЕ_КОНЕЦ_ФАЙЛА, ЧТЕНИЕ_ОШИБКА}

-- The prompts read standard input (values.in).
? prompt_string("name? ")
? запросить_строку("again? ")
? prompt_number("number? ", {})
? prompt_number("from 1 to 10? ", {1, 10})
