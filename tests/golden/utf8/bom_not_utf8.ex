-- A byte-order mark promises UTF-8: a byte that is not is an error.
sequence s
s = "да"
