-- a conversion character the language does not know ends the run
puts(1, "before\n")
printf(1, "%c", {65})
