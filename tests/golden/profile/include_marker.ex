-- a profiled included file ends with a marker line in ex.pro
include include/inner.e
run_program("include/with_include.ex")
show_file("inner.out")
show_file("ex.pro")
