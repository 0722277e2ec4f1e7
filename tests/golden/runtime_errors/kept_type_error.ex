-- A sequence meeting an expression whose results go from one operator to
-- the next unboxed: the chain falls back to sequence arithmetic, and the
-- atom target's check fails on the line of the statement.
procedure mix(atom a, atom b, object s)
    atom x
    x = (a + b) * a - s
    ? x
end procedure

mix(1.5, 2.5, 0.5)
mix(1.5, 2.5, {1, 2})
