-- Standard error is a file of its own when redirected: it gets exactly its
-- own text, tabs and all, and standard output gets none of it.
puts(1, "to output\n")
puts(2, "to error\tafter a tab\n")
printf(2, "%d %s\n", {2, "printf"})
print(2, {1, "ab"})
puts(2, '\n')
puts(1, "output again\n")
