-- The count of repeat is an atom.
object n
n = {}
? repeat(0, n)
