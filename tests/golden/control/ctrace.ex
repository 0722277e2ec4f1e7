-- trace(3) logs each traced line to "ctrace.out", the newest followed by
-- the end marker; the program reads the log back.
with trace
integer x, fn
object line
trace(3)
x = 1
x += 2
without trace
trace(0)
fn = open("ctrace.out", "rb")
for i = 1 to 5 do
    line = gets(fn)
    while length(line) and find(line[$], " \n") do
        line = line[1..$-1]
    end while
    puts(1, line & "|\n")
end for
