-- sprintf returns the text as a sequence of bytes
sequence s
s = sprintf("%d-%s", {42, "x"})
puts(1, s & "\n")
? length(sprintf("", 0))
? sprintf(65, 0)
s = sprintf("%3000d|", 7)
? length(s)
? s[2998..3001]
