constant c = 5
c = 6
