-- a failure in a procedure called from a function: each activation is listed
-- with its own parameters and privates
procedure show(integer a, sequence label)
    integer doubled
    doubled = a * 2
    puts(1, label[doubled])
end procedure

function total(integer n)
    sequence name
    atom unused
    name = "xyz"
    show(n, name)
    return n
end function

integer result
result = total(4)
