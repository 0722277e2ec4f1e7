-- Integer variables take whole-number doubles as integers, from an element
-- read, a sum, a difference and an increment.
integer i
atom a
sequence s
a = 1.5
s = {a + a, -a - a, 1073741823, -1073741824}
i = s[1]
? {i, integer(i)}
i = s[2]
? {i, integer(i)}
i = a + 0.5
? {i, integer(i)}
i = a - 2.5
? {i, integer(i)}
a = 6.0 + a - 1.5
i = a + 1
? {i, integer(i)}
i = s[3]
i = i - 1
i += 1
? i
i = s[4]
i = i + 1
i -= 1
? i
i = -1073741823
i = i - 1
? i
