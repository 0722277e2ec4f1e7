-- pow overflowing is a math-library error.
? power(10, 400)
