-- the execution-count profile: counts right-aligned, blanks for lines never
-- run or not counted while profile(0), unprofiled lines left out
include include/inner.e
run_program("include/counts.ex")
show_file("inner.out")
show_file("inner.err")
show_file("ex.pro")
