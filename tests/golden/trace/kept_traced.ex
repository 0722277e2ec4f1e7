-- Lines traced to ctrace.out are those of expressions whose results go
-- from one operator to the next unboxed, one record a line, and the
-- variables they assign hold their values.
with trace
atom a, b, x
integer fn
object line
a = 1.25
b = 3.5
trace(3)
x = (a + b) * a - b
x = (x - a) / b + x * a
if x + a > b then
    x = x * b
end if
trace(0)
without trace
printf(1, "%.17g\n", x)
fn = open("ctrace.out", "rb")
while 1 do
    line = gets(fn)
    if atom(line) then
        exit
    end if
    while length(line) and find(line[$], " \n") do
        line = line[1..$-1]
    end while
    if length(line) then
        puts(1, line & "\n")
    end if
end while
close(fn)
