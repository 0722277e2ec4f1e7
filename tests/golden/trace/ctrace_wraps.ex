-- "ctrace.out" keeps a circular record of the traced lines: after 500 it
-- starts again at the top, and the newest line is always followed by the
-- end marker.
integer fn, count, marker, markers
object line
sequence lines
with trace
trace(3)
for i = 1 to 300 do
    count = i
end for
without trace
trace(0)
fn = open("ctrace.out", "rb")
count = 0
marker = 0
markers = 0
lines = {}
while 1 do
    line = gets(fn)
    if atom(line) then
        exit
    end if
    if length(line) != 79 then
        puts(1, "a line is not 79 bytes long\n")
    end if
    while length(line) and find(line[$], " \n") do
        line = line[1..$-1]
    end while
    count += 1
    lines = append(lines, line)
    if equal(line, "=== THE END ===") then
        marker = count
        markers += 1
    end if
end while
close(fn)
-- The newest line comes two lines before the marker, after an empty one.
printf(1, "lines %d, %d marker at %d\n", {count, markers, marker})
puts(1, lines[1] & "\n")
puts(1, lines[marker - 2] & "|" & lines[marker - 1] & "|\n")
-- What is left of the previous round ends with an empty line and a line
-- of blanks (trimmed here) where the round wrapped.
puts(1, lines[499] & "|" & lines[500] & "|" & lines[501] & "|\n")
