procedure p(object unused)
end procedure
object a a = 1
function f() a = 2 return 1 end function
if a and f() or f() then end if
? 1 +
