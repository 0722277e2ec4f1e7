puts(1, "€ ok")
