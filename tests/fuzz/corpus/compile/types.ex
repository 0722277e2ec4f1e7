-- Types: a user-defined type checks every assignment to its variables, and answers true or false when called.

type hour(object x)
    if not integer(x) then
        return 0
    end if
    return x >= 0 and x <= 23
end type

hour start, finish
start = 9
finish = 17
printf(1, "A working day from %d to %d is %d hours long.\n", {start, finish, finish - start})
-- finish = 25 would stop the program here with a type_check failure.

-- Called as a function, a type only answers; strings are sequences of characters.
sequence samples
samples = {7, 23, 24, -1, 12.5, "noon"}
for i = 1 to length(samples) do
    print(1, samples[i])
    if hour(samples[i]) then
        puts(1, " is an hour\n")
    else
        puts(1, " is not an hour\n")
    end if
end for
