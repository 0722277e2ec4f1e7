with profile
integer x
x = 1
if x then
    abort(3)
end if
x = 2
