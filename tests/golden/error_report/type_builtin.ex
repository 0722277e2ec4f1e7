-- a built-in type check fails: the variable and its value on one line
procedure fill(integer n)
    integer slot
    slot = n
    slot = repeat(7, n)
end procedure

fill(40)
