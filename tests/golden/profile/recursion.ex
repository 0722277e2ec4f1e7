-- the execution-count profile of routines that call themselves: every
-- activation's lines are counted, the first line of each call included
include include/inner.e
run_program("include/recursion.ex")
show_file("inner.out")
show_file("inner.err")
show_file("ex.pro")
