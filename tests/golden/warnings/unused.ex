-- Warnings are collected while compiling and listed on standard error
-- after the program has run to its end.
integer never_used
procedure p(integer unread)
    integer v
    ? v + 1
end procedure
puts(1, "ran\n")
