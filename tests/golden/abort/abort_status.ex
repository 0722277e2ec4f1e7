puts(1, "before\n")
abort(3)
puts(1, "after\n")
