puts(1, "before\n")  puts(1, "after\n")
puts(1, "never\n")
