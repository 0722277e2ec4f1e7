-- A fixed seed gives a fixed series; rand(1) is always 1.
sequence r
machine_proc(35, 123456)
r = {}
for i = 1 to 5 do
    r = append(r, rand(1000000000))
end for
print(1, r)
puts(1, "\n")
machine_proc(35, 123456)
print(1, rand({1000000000, 1000, 7.9}))
puts(1, "\n")
print(1, {rand(1), rand(1.9), rand(1)})
puts(1, "\n")
