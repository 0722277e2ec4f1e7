trace(5)
