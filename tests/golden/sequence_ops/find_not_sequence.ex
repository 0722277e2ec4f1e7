-- find searches a sequence.
object x
x = 1
? find(1, x)
