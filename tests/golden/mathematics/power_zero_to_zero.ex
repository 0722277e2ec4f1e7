-- power(0, 0) is refused.
? power(0, 0)
