puts(1, "\q")
