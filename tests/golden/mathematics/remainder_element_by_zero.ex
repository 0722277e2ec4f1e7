-- A zero integer divisor inside a sequence: the library's wording.
? remainder({7, 5}, {2, 0})
