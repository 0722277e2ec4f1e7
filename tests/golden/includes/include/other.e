global function helper()
    return "other"
end function
global integer shared
shared = 7
