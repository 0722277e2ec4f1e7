-- The only non-ASCII text is CP866 bytes that happen to be UTF-8.
sequence ࠤ
ࠤ = "ࠤ"
puts(1, ࠤ & "\n")
? length(ࠤ)
