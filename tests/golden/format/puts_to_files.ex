-- puts and printf to a file: a byte 0 reaches the file
integer fn
puts(1, {65, 66.7, 67})
puts(1, 10)
fn = open("out.txt", "wb")
printf(fn, "%d\n", 5)
puts(fn, {65, 0, 66})
close(fn)
fn = open("out.txt", "rb")
? gets(fn)
? gets(fn)
close(fn)
