-- Environment variables, shell commands and their statuses; what a command
-- writes comes in order with the program's own output.
object v
sequence interpreter
interpreter = command_line()
interpreter = interpreter[1]
? getenv("NO_SUCH_VARIABLE_IN_THIS_TEST")
? getenv("")
v = getenv("PATH")
? sequence(v)

puts(1, "before\n")
system("echo from the shell", 2)
puts(1, "after\n")

? system_exec("exit 3", 2)
? system_exec("true", 0)
? system_exec("exit 255", 2)
? system_exec("kill -9 $$", 2)

-- a command sees the files the program wrote and closed
integer fn
fn = open("note.txt", "w")
puts(fn, "written by the program\n")
close(fn)
system("tr a-z A-Z < note.txt > shout.txt", 2)
fn = open("shout.txt", "r")
puts(1, gets(fn))
close(fn)

-- a value that is set comes back as its bytes, unsigned, and an empty
-- value is an empty sequence, not -1
fn = open("child.ex", "w")
puts(fn, "? getenv(\"OSTRUNE_TEST_VALUE\") ? getenv(\"OSTRUNE_TEST_EMPTY\")\n")
close(fn)
system("OSTRUNE_TEST_VALUE=\"a $(printf '\\340')\" OSTRUNE_TEST_EMPTY= '" & interpreter & "' child.ex", 2)
