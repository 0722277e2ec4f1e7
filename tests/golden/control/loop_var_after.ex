procedure p()
    integer n
    n = 0
    -- after a loop its variable holds the last value the body saw
    for i = 1 to 3 do
        n += i
    end for
    for j = 10 to 1 by -4 do
        n += j
    end for
    for x = 0.5 to 1.75 by 0.5 do
        n += 1
    end for
    ? n / 0
end procedure
p()
