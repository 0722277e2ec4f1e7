-- A call that a short-circuit test may skip draws a warning, and the
-- warnings still come after a program that ends with abort.
function f()
    puts(1, "f ")
    return 1
end function
integer x
x = 0
if x and f() then
    puts(1, "no\n")
end if
puts(1, "end\n")
abort(4)
