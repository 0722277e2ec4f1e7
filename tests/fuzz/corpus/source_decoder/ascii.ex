puts(1, "hello\n")
