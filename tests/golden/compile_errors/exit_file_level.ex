object x
x = 1
exit
