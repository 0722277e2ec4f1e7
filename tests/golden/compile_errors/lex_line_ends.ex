puts(1, "one\n")
puts(1, "two\n")puts(1, "hidden\n")
puts(1, "three\n")
