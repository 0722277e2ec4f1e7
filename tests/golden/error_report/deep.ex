-- a failure 150 levels deep: 100 callers are listed and the other 50 counted
procedure dive(integer n)
    if n = 0 then
        ? 1 / n
    end if
    dive(n - 1)
end procedure

dive(149)
