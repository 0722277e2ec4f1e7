-- print writes one line; ? indents nested sequences and ends the line
print(1, {1, 2.5, "ab"})
puts(1, "\n")
? 65
? 1/3
? {1, {2, 3}}
? {}
? {{}, {}}
? {{1, {2}}, 3}
