? repeat(1)
