integer x

