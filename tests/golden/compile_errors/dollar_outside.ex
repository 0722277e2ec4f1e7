object x
x = $
