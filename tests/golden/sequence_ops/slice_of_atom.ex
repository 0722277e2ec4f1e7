-- Only sequences can be sliced.
object x
x = 5
? x[1..1]
