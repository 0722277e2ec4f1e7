-- Loops entered while an older activation of the same routine is displaced
-- take the general end form: integer bounds near the ends of the integer
-- range, where the next value no longer fits, step and stop exactly as the
-- integer forms do, in both directions and with steps other than 1.
constant cases = {{10, 1, -3}, {1, 10, 4}, {1073741818, 1073741823, 2},
                  {1073741820, 1073741823, 3}, {-1073741820, -1073741824, -2},
                  {-1073741821, -1073741824, -3}, {1073741823, 1073741823, 1},
                  {5, 4, 1}, {4, 5, -1}, {0, 10, 1073741823}}

procedure run(integer depth, sequence c)
    if depth > 0 then
        run(depth - 1, c)
        return
    end if
    for i = c[1] to c[2] by c[3] do
        printf(1, " %.10g", i)
    end for
    puts(1, " |")
end procedure

for k = 1 to length(cases) do
    run(0, cases[k])       -- alone: the integer forms
    run(0, {0.5, 1.5, 1})  -- a double loop leaves its own end form
    run(3, cases[k])       -- displaced: the general form
    puts(1, "\n")
end for
