-- A change through one variable never shows through another that shares
-- the same sequence, at any depth.
sequence a, b, c
a = {1, {2, 3}, "abc"}
b = a
b[1] = 100
b[2][1] = 200
c = b
c[3][1] = 'X'
c[2] &= 4
print(1, a) puts(1, "\n")
print(1, b) puts(1, "\n")
print(1, c) puts(1, "\n")
-- a sequence stored inside itself is a copy, not a cycle
a = {1, 2}
a[2] = a
print(1, a) puts(1, "\n")
a = a & a
print(1, a) puts(1, "\n")
-- parameters are copies too
procedure change(sequence s)
    s[1] = 0
    print(1, s) puts(1, "\n")
end procedure
change(b)
print(1, b) puts(1, "\n")
-- op-assignment forms
integer n
atom x
n = 5
n += 2  n -= 1  n *= 3
x = n
x /= 4
print(1, {n, x}) puts(1, "\n")
b = {1, 2, 3}
b += 1
b[2..3] *= 10
b &= {9}
print(1, b) puts(1, "\n")
