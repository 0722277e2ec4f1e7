global integer libvar
libvar = 5
global procedure show()
    puts(1, "shown\n")
end procedure
