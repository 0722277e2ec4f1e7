-- Standard input read by lines, by bytes and as keys, in one stream: a
-- key read after a line gets the byte that follows that line.
object line
integer c
line = gets(0)
puts(1, line)
c = getc(0)
? c
? get_key()
line = gets(0)
puts(1, line)
? get_key()
? getc(0)
line = gets(0)
? line
? gets(0)
? getc(0)
? get_key()
