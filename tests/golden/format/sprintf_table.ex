-- a small table built with sprintf and written with puts
sequence line, names
names = {"one", "two", "three"}
for i = 1 to length(names) do
    line = sprintf("%-6s|%3d|%6.2f|%x\n", {names[i], i * i, i / 4, i * 100})
    puts(1, line)
end for
