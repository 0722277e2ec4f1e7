-- One element more than any sequence may have ends the run at once.
object s
s = repeat(0, 1073741801)
puts(1, "not reached\n")
