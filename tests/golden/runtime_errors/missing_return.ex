function f(integer x)
    if x then
        return 1
    end if
end function
? f(0)
