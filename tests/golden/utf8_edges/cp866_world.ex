-- A CP866 program's edges are bytes, as always: its text goes out as the
-- CP866 bytes it is, names and arguments are bytes; a character CP866
-- lacks (a band value) is '?' at every edge, and sprintf keeps it.
include text.e
include sort.e
constant SMILE = #101F600, BYTE_E0 = #12000E0
sequence args
integer fn
args = command_line()
puts(1, "π¦ " & SMILE & BYTE_E0 & 130 & "\n")
printf(1, "[%4s]\n", {{SMILE, 'ο'}})
? sprintf("%s", {{SMILE, 'ο'}})
? args[3]
? getenv("ƒ„")
fn = open("δ ©«.txt", "w")
puts(fn, "β¥ªαβ " & SMILE & "\n")
close(fn)
fn = open("δ ©«.txt", "r")
? gets(fn)
close(fn)
? system_exec("ls *.txt | od -An -tx1", 2)
? system_exec("od -An -tx1 *.txt", 2)
-- Inside, a band value is a number like any other: the library leaves it be.
? upper({SMILE, '¦', 'q', #10000AB})
? lower({SMILE, '†', 'Q'})
? sort({SMILE, 'ο', #10020AC, 'a'})
? machine_func(83, {})
