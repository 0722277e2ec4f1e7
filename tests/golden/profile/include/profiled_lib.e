global function twice(integer x)
    return x * 2
end function
