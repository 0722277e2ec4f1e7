-- Seeds whose derived generator state would be 0 are replaced by 1, and a
-- double bound is truncated; the series below follow from the two
-- generators' steps alone.
procedure series(atom seed, object bounds)
    sequence r
    machine_proc(35, seed)
    r = {}
    for i = 1 to length(bounds) do
        r = append(r, rand(bounds[i]))
    end for
    print(1, r)
    puts(1, "\n")
end procedure

series(0, {100, 100, 100, 100, 100})
series(-1, {1073741823, 1073741823, 1073741823})
series(997, {1073741823, 1073741823, 1073741823})
series(123456, {1000000000.9, 1000.5, 7.9})
-- the seed's two derived values wrap around 32 bits
series(2147483647, {1073741823, 1073741823, 1073741823})
series(-2147483648, {1073741823, 1073741823, 1073741823})
-- element by element, the same series
machine_proc(35, 0)
print(1, rand(repeat(100, 5)))
puts(1, "\n")
