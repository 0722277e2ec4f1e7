-- a user-defined type check fails at top level
type small(integer n)
    return n < 10
end type

small z
z = 3
z = z * 20
