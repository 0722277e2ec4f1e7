-- ? breaks a long line after a comma before the width runs out; nested
-- lines keep their indentation, and the plain print never breaks.
? repeat(123456, 20)
? {repeat(-7, 40), 1.5}
? {{repeat(1e100, 8)}}
print(1, repeat(99999, 30))
puts(1, "\n")
