-- a profiled program that fails still writes ex.pro, after ex.err
include include/inner.e
run_program("include/fails.ex")
show_file("inner.out")
show_file("inner.err")
show_file("ex.err")
show_file("ex.pro")
