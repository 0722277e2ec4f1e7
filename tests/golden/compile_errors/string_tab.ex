puts(1, "a	b")
