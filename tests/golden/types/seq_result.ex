type weird(object x)
    return {x}
end type
weird w
w = 1
