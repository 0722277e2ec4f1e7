sequence s s = {1}
for i = 1 to s do end for
