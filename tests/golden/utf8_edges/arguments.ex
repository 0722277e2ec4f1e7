-- A UTF-8 program's arguments and environment values are decoded; bytes
-- that are not UTF-8 keep their values in the byte band and go back out
-- as the very bytes they were.
sequence args
object value
args = command_line()
args = args[3 .. length(args)]
for i = 1 to length(args) do
    ? args[i]
    puts(1, args[i] & "\n")
end for
value = getenv("ГОРОД")
? value
puts(1, value & "\n")
value = getenv("OLD_BYTES")
? value
? getenv("НЕТ_ТАКОЙ")
? getenv("КЛЮЧ" & #101F600)
? length(getenv("ГОРОД"))
-- Back to the system: the same bytes.
? system_exec("test \"$OLD_BYTES\" = '" & value & "'", 2)
? system_exec("test \"$(printenv ГОРОД)\" = '" & getenv("ГОРОД") & "'", 2)
? system_exec("printf '%s' '" & args[2] & "' | od -An -tx1", 2)
integer fn
fn = open(args[2] & ".txt", "w")
puts(fn, args[1] & "\n")
close(fn)
? system_exec("ls *.txt | od -An -tx1", 2)
