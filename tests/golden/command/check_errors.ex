-- ostrune --check on this file: the warning raised before the first error and that error, one a line in the file:line:column form; the compiler stops at its first error, so the second (y) is not reached.
procedure p()
    integer unused
end procedure

x = 1
y = 2
