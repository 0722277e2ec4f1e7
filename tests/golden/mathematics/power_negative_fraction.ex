-- A negative number to a non-integer power is refused.
? power(-8, 1/3)
