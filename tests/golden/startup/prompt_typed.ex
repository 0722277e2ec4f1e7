-- Started with no file: the name typed at the prompt (blanks around it) finds this file by its suffix.
sequence cl
cl = command_line()
for i = 2 to length(cl) do
    puts(1, cl[i] & "\n")
end for
