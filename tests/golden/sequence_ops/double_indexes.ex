-- Double subscripts and slice bounds are truncated toward zero, at every
-- level of a target and in op-assignments.
sequence x
x = {{1, 2, 3}, {4, 5, 6}}
x[1.7][2.2] = 50
x[2.999][1.5..2.5] = {40, 41}
x[1.2][3.9] += 0.5
x[2][1..2] += 1
? x
? x[2.5][3.01]
? x[1][1.5..2.99]
