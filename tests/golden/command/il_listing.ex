-- ostrune --il lists the IL of every routine instead of running the program.
function twice(integer n)
    return n * 2
end function
print(1, twice(21))
