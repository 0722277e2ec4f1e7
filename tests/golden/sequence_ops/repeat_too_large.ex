-- The count of repeat must fit the integer range.
object n
n = 1073741824.0
? repeat(0, n)
