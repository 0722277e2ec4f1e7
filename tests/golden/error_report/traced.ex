-- lines compiled with trace are remembered: the report lists the last ones
with trace
integer a
a = 1
a = a + 1
without trace
a = a * 3
with trace
procedure divide(integer n)
    ? a / n
end procedure
divide(a - a)
