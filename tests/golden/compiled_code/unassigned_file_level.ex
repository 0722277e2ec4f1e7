-- As unassigned_reads.ex, for a file-level variable.
without warning
integer x, c, a
sequence s
s = {1}
c = 1
a = 0
if c then puts(1, "then\n") elsif x then puts(1, "elsif\n") end if
if a and s[x] then puts(1, "never\n") end if
if a and length({x}) then puts(1, "never\n") end if
puts(1, "after\n")
? x
