type positive(integer x)
    return x > 0
end type
positive p
p = 5
p -= 5
