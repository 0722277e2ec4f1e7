-- Writing a file with every output routine, then reading it back by lines
-- and by bytes, in each open mode.
integer fn, c, count
object line
sequence long, bytes

fn = open("data.txt", "w")
? fn
long = repeat('x', 2999)
puts(fn, "first\n")
puts(fn, long & "\n")
printf(fn, "%d-%s\n", {42, "printf"})
print(fn, {1, 2})
puts(fn, "\n")
puts(fn, 'c')
puts(fn, "\tlast line without a line feed")
close(fn)
close(fn)   -- closing a closed number does nothing

fn = open("data.txt", "r")
? fn
while 1 do
    line = gets(fn)
    if atom(line) then
        exit
    end if
    if length(line) > 40 then
        printf(1, "long line of %d, ends with %d\n", {length(line), line[$]})
    else
        puts(1, line)
        if line[$] != '\n' then
            puts(1, "|no line feed\n")
        end if
    end if
end while
? gets(fn)
? gets(fn)
close(fn)

-- by bytes, with a double file number that truncates to the same file
fn = open("data.txt", "rb")
count = 0
while 1 do
    c = getc(fn + 0.9)
    if c = -1 then
        exit
    end if
    count += 1
end while
? count
? getc(fn)
close(fn)

-- appending keeps what is there
fn = open("data.txt", "a")
puts(fn, "\nappended\n")
close(fn)
fn = open("data.txt", "r")
count = 0
while sequence(gets(fn)) do
    count += 1
end while
? count
close(fn)

-- update mode overwrites in place
fn = open("data.txt", "u")
puts(fn, "FIRST")
close(fn)
fn = open("data.txt", "r")
puts(1, gets(fn))
close(fn)

-- every byte value survives a binary round trip, never negative
bytes = repeat(0, 256)
for i = 0 to 255 do
    bytes[i + 1] = i
end for
fn = open("bytes.bin", "wb")
puts(fn, bytes)
close(fn)
fn = open("bytes.bin", "rb")
line = {}
for i = 1 to 256 do
    line &= getc(fn)
end for
? equal(line, bytes)
? getc(fn)
close(fn)
fn = open("bytes.bin", "rb")
line = gets(fn)
printf(1, "first gets: %d bytes, last %d\n", {length(line), line[$]})
close(fn)

-- a file that is not there gives -1 and uses no number
? open("no_such_file.txt", "r")
fn = open("bytes.bin", "r")
? fn
close(fn)
