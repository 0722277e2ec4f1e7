-- The total order of values.
procedure show(object x)
    print(1, x)
    puts(1, "\n")
end procedure

show(compare(1, {}))
show(compare({}, 1))
show(compare({1, 2}, {1, 2, 0}))
show(compare({1.0}, {1}))
show(compare("abc", "abd"))
show(compare(2, 1.5))
show(compare({1, {2, 3}}, {1, {2}}))
show(compare({{}}, {1}))
show(compare({}, {}))
show(equal(1, 1.0))
show(equal({1, {2.0}}, {1, {2}}))
show(equal("a", 'a'))
show(equal({}, {}))
