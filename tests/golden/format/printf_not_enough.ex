-- a conversion with no value left ends the run; what came before stays written
printf(1, "a%d %d\n", {1})
puts(1, "not reached\n")
