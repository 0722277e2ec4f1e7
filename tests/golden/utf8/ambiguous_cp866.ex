-- Russian words whose CP866 bytes are also valid UTF-8, of three and
-- four bytes: the file stays CP866, with a warning naming the first.
sequence s
s = {"砩", "𦨪", "񫪠", "᮪"}
? s
puts(1, s[1] & "\n")
? length(s[2])
