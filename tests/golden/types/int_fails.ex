integer i
atom a
a = 6.5
i = a
