-- Hello: a greeting, a loop that builds a sequence, and formatted output.

sequence args, name, squares
atom total

-- command_line() is {interpreter, program, arguments...}
args = command_line()
if length(args) >= 3 then
    name = args[3]
else
    name = "world"
end if
printf(1, "Hello, %s! This is Ostrune.\n", {name})

squares = {}
for i = 1 to 10 do
    squares = append(squares, i * i)
end for
puts(1, "The first ten squares: ")
print(1, squares)
puts(1, "\n")

total = 0
for i = 1 to length(squares) do
    total += squares[i]
end for
printf(1, "Their sum is %d and their mean %.1f.\n", {total, total / length(squares)})
