-- match_from searches a sequence.
object x
x = 1
? match_from("a", x, 1)
