abort(0)
puts(1, "after\n")
