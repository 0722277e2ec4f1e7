-- Element-wise operands must have the same length.
? {1, 2, 3} + {1, 2}
