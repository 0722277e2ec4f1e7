integer x
