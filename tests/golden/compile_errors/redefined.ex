object x
integer x
