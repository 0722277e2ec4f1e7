-- A UTF-8 program's standard input is decoded line by line; a line that
-- is not UTF-8 reads as the CP866 bytes it is.
object line
for i = 1 to 3 do
    line = gets(0)
    ? line
    puts(1, line)
end for
? {getc(0), getc(0), getc(0), getc(0)}
? gets(0)
? gets(0)
