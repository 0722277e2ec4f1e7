-- a sequence inside the string given to puts ends the run
puts(1, "ok\n")
puts(1, {65, {66}})
