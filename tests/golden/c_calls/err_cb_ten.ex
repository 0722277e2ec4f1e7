function f(atom a, atom b, atom c, atom d, atom e, atom f, atom g, atom h, atom i, atom j)
    return a + b + c + d + e + f + g + h + i + j
end function
? machine_func(52, routine_id("f"))
