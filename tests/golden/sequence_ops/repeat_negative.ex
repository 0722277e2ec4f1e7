-- repeat needs a count of at least 0.
object n
n = -1
? repeat(0, n)
