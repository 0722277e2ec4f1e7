atom x
x = 1. 
