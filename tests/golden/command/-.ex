sequence cl
cl = command_line()
for i = 2 to length(cl) do
