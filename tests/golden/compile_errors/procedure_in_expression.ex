object x
procedure p() end procedure
x = p()
