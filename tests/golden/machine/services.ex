-- machine_func / machine_proc services: codes as doubles, IEEE bytes,
-- files, directories, the random seed and the screen image.
object d
integer fn
sequence r1, r2
? machine_func(7.9, 1)
? machine_func(53, 0)
? machine_func(1, 0)
? integer(machine_func(0, 0))
print(1, machine_func(46, 1)) puts(1, "\n")
? machine_func(47, {0, 0, 0, 0, 0, 0, 240, 63})
print(1, machine_func(48, 1)) puts(1, "\n")
? machine_func(49, {0, 0, 128, 63})
d = machine_func(22, "data/b.txt")
print(1, {d[1][1], d[1][2], d[1][3], length(d)}) puts(1, "\n")
? machine_func(22, "no_such_path")
fn = open("data/b.txt", "rb")
? machine_func(19, {fn, -1})
? machine_func(20, fn)
? machine_func(19, {fn, 1})
? getc(fn)
? machine_func(61, {fn, 2, {}})
machine_proc(62, {fn, {}})
close(fn)
machine_proc(35, 5)
r1 = {rand(100), rand(100), rand(100)}
machine_proc(35, 5)
r2 = {rand(100), rand(100), rand(100)}
? equal(r1, r2)
machine_proc(35, -1)
machine_proc(35, 998)
? rand(1)
? machine_func(58, {0, 5})
? machine_func(43, 0)
? machine_func(63, "data") and machine_func(63, "..")
? sequence(machine_func(23, 0))
