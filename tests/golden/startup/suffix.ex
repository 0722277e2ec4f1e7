-- Run as "suffix": suffix.exu comes before suffix.ex.
puts(1, "ex\n")
