integer x
x = "\q"
