-- Bitwise operands are limited to 32 bits.
? and_bits(4294967296.0, 1)
