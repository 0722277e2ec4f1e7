puts(1, "cut_tail\n")
