procedure p()
    for i = 1 to 3 do end for
    for j = 10 to 1 by -4 do end for
    ? 1/0
end procedure
p()
