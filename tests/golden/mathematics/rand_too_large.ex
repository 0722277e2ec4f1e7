-- rand of a double above the integer range.
? rand(1073741824.0)
