-- ostrune --check on a program that compiles: its warnings in the file:line:column form, status 0, and nothing runs.
integer never_used
function f(integer a)
    return a
end function
puts(1, "this must not be printed\n")
? f(1)
