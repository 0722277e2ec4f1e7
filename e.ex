profile(2)
