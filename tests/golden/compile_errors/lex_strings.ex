puts(1, "tab\tq\"uote\\back\'single\n")
puts(1, {'\n', '\t' + 1, '\r' + 1, '\\', '\'', '"'})
