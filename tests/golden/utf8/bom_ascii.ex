-- a byte-order mark before plain ASCII
puts(1, "mark\n")
