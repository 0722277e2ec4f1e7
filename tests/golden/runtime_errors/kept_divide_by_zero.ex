-- A zero divisor in the middle of an expression whose results go from one
-- operator to the next unboxed: the same line, message and ex.err as when
-- each result is stored.
procedure scale(atom a, atom b, atom z)
    atom x
    x = a * 2.0
    x = (a + b) / z * 2.0 - x
    ? x
end procedure

scale(1.5, 2.5, 4.0)
scale(1.5, 2.5, 0.0)
