-- User-defined types check every assignment; built-in types convert
-- whole-number doubles into integers.
type positive(integer x)
    return x > 0
end type
type pair(object x)
    return sequence(x) and length(x) = 2
end type
type truthy_double(atom x)
    return x / 4
end type
positive p
pair q
truthy_double t
integer i
atom a
p = 5
p += 10
? p
q = {1, 2}
q[1] = "x"
print(1, q) puts(1, "\n")
t = 2
? t
a = 6.0
i = a
? i
i = a * 2
? integer(i)
? {integer(3.0), integer(3.5), integer({}), atom({}), sequence("s"), object(1)}
? positive(3) + positive(-3)
