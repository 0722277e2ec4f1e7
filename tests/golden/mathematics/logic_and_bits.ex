-- Comparisons, logic and bit operations on integers, doubles and sequences.
integer one, zero
atom half
one = 1
zero = 0
half = 0.5
? {one < 2, 2 < one, 2 <= 2 * one, 3 >= 4 * one, 5 = 5 * one, 5 != 5 * one, 2.5 > 2 * one}
? {one and zero, one and 2, zero or zero, zero or 3, one xor one, zero xor 7, not zero, not 5 * one}
? {and_bits(12 * one, 10), or_bits(12 * one, 10), xor_bits(12 * one, 10), not_bits(zero)}
? {0.0 * one and one, half or zero, not half}
? {compare(one, 2), compare(2, 2 * one), compare(3, 2 * one), compare("a", {97}), compare({1}, 1)}
? {equal(one, 1), equal(one, 1.0), equal("a", "a"), equal({}, zero)}
? {1, 2} + {10, 20} * one
print(1, -{one, {2.5}})
puts(1, "\n")
? rand(one)
