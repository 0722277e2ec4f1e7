-- a type routine that returns a sequence fails the check with its own text
type odd_type(object x)
    return {x}
end type

odd_type w
w = 1
