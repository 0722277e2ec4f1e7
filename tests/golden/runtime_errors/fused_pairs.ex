-- Instruction pairs that program load runs as one: an operator and the
-- type check of its atom target, a compare into a temporary and the jump
-- that tests it, an element update, two operators through a temporary.
-- Each failing case is a small program run by this same
-- interpreter; what is shown is its ex.err's place and message (the line
-- of the failing statement) and its exit status. Then the paths that pass.
constant interpreter = command_line()
constant cases = {
    "atom x\nx = 1\nx = {1} + x\n",
    "atom x\nx = 1\nx = x - {1, 2}\n",
    "atom x\nsequence s\ns = {2.5}\nx = 1.5\nx = s * x\n",
    "atom x\nx = 2\nx = {4} / x\n",
    "atom x\ninteger y\ny = 0\nx = 1\nx = x / y\n",
    "atom x\natom y\ny = 0.0\nx = 1.5\nx = x / y\n",
    "object s\ninteger n\ns = {1}\nn = 0\nwhile n < 2 and\n  s < 3 do\n  n += 1\nend while\n",
    "object s\ns = {1.5}\nif s >= 1 and 1 then\n  puts(1, \"no\\n\")\nend if\n",
    "object s\ns = {}\ninteger n\nn = 1\nif n and s = 2 then\n  puts(1, \"no\\n\")\nend if\n",
    "sequence s\natom x\ns = {1.5, 2.5}\nx = 2.0\ns[3] += x\n",
    "object s\natom x\ns = 1.5\nx = 2.0\ns[1] -= x\n",
    "sequence s\natom x\ns = {1.5, 2.5}\nx = 2.0\ns[0] *= x\n",
    "atom x, y\ny = 1.5\nx = 1\nx = (y + x) * {2, y}\n"
}
integer fn, status
object line

for i = 1 to length(cases) do
    fn = open("case.ex", "w")
    puts(fn, cases[i])
    close(fn)
    system("rm -f ex.err case.out", 2)
    status = system_exec("'" & interpreter[1] & "' case.ex > case.out 2>&1", 2)
    printf(1, "case %d, status %d:\n", {i, status})
    fn = open("ex.err", "r")
    line = gets(fn)
    while sequence(line) and not equal(line, "\n") do
        puts(1, "  " & line)
        line = gets(fn)
    end while
    close(fn)
end for

-- The fast paths: integers, doubles, NaN, element updates in place, chains, and a temporary that holds a
-- double across the jumps that test it.
atom zr, zi, zr2, zi2, cr, ci, nan, inf
integer iter, inside, steps
inside = 0
steps = 0
for y = -4 to 4 do
    ci = y / 4
    for x = -8 to 4 do
        cr = x / 4
        zr = 0 zi = 0 zr2 = 0 zi2 = 0
        iter = 0
        while iter < 30 and zr2 + zi2 <= 4 do
            zi = 2 * zr * zi + ci
            zr = zr2 - zi2 + cr
            zr2 = zr * zr
            zi2 = zi * zi
            iter += 1
        end while
        steps += iter
        if iter = 30 then
            inside += 1
        end if
    end for
end for
printf(1, "%d inside, %d steps, last %.6f %.6f\n", {inside, steps, zr, zi})

inf = 1e308 * 10
nan = inf - inf
iter = 0
while iter < 3 and nan != nan do
    iter += 1
end while
printf(1, "nan != nan: %d\n", iter)
iter = 0
while iter < 3 and (nan < 1 or nan >= 1) do
    iter += 1
end while
printf(1, "nan ordered: %d\n", iter)
zr = 7.25
if zr > 7 and zr - 0.25 = 7 then
    puts(1, "7.25 > 7, 7.25 - 0.25 = 7\n")
end if
zr = 1073741823
zr = zr + 1
? zr
zr = zr * 2 - 3
? zr
zr = 6 / 3
? integer(zr)

-- An element updated in place only when nothing else holds it.
sequence s, t
object e
s = {1.5, 2.5, 3, {4.5}}
t = s
e = s[2]
for i = 1 to 3 do
    s[1] += 0.25
    s[2] -= 1.5
    s[3] *= 1.5
end for
s[4] += 1.5
? s
? t
? e
t = s
s[1] *= 2
e = s[1]
s[1] += e
? {s[1], t[1], e}
procedure update(sequence v)
    atom f
    f = 0.5
    for i = 1 to length(v) do
        v[i] -= v[i] * f
        v[i] += i
    end for
    ? v
end procedure
update(s[1..3])
? s

-- Chains: doubles, integers, and a second operand that is a sequence.
object q
atom h
integer k
h = 1.25
k = 3
q = (h + 1) * {2, h}
? q
q = (k + 4) * k - (k * k + 1)
? q
q = (h - 0.25) * (h - 0.25) + h * h
? q
q = (h * 4) - 5
? integer(q)
q = (k * 1073741823) + k
? q
