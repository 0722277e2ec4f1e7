-- A failing power of two integer atoms is reported at its own line.
function id(object x) return x end function
object r
r = 1
r = power(id(0), id(0))
