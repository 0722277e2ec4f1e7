-- a profiled program that ends with abort still writes ex.pro
include include/inner.e
run_program("include/aborts.ex")
show_file("inner.err")
show_file("ex.pro")
