-- Which symbols leaving view draw a warning, and with what text: privates at
-- the end of their routine, file locals at the end of their file.
include lintdir/lint_lib.e
constant used_constant = 4
procedure p(integer unread_param, integer read_param)
    integer assigned_only, never_assigned, untouched
    assigned_only = read_param
    ? never_assigned
end procedure
function f(sequence s)
    return length(s)
end function
? used_constant + exported + f("ab")
