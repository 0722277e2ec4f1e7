-- Run as "suffix_ex_only": only the .ex file exists; command_line shows the name as written.
sequence cl
cl = command_line()
puts(1, cl[2] & "\n")
