constant g = g + 1
