puts(1, "ÿş")
puts(1, "Ã")
