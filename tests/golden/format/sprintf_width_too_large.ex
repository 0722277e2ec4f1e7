-- A width beyond what C's formatting can count is refused as such, not as
-- a lack of memory.
? sprintf("%9d|%-12s|", {5, "ab"})
? sprintf("%3000000000d", 5)
