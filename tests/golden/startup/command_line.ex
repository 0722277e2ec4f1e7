-- The program sees its own name and arguments (the interpreter's path, entry 1, varies).
sequence cl
cl = command_line()
for i = 2 to length(cl) do
    puts(1, cl[i] & "\n")
end for
