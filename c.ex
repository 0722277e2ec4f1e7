sequence s s = {1}
for i = 1 to 3 by s do end for
