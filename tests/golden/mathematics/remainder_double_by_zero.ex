-- The library's wording for a remainder by 0 of a double.
? remainder(5.5, 0)
