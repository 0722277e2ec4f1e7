-- A read that may not have run does not spare later reads their check: an
-- elsif condition runs only when the conditions before it were false, and
-- the operands after a short-circuit and/or may be skipped, with everything
-- in their subscripts and arguments. Private variables.
without warning
integer c, a
sequence s
s = {1}
c = 1
a = 0
procedure p()
    integer y
    if c then puts(1, "then\n") elsif y then puts(1, "elsif\n") end if
    if a and s[y] then puts(1, "never\n") end if
    if c or length({y}) then puts(1, "or\n") end if
    puts(1, "in p\n")
    ? y
end procedure
p()
