with profile
profile(2)
