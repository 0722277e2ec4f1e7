with trace
with profile
without type_check
with warning
global constant A = 1, B = A + 2.5e10
global type pos(integer x) return x > 0 end type
pos p
p = 3
trace(0)
without trace
