-- A zero double divisor inside a sequence stops at that element.
atom z
z = 0.0
? 1
? {1, 2} / {1, z}
