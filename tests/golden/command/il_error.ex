-- ostrune --il on a program with a compile error: the usual message and ex.err, status 1, no waiting for Enter.
integer n
n = 
