-- A precision beyond what C's formatting can count is refused as such.
? sprintf("%.3f", 2)
puts(1, sprintf("%.3000000000f", 2))
