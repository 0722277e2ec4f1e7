-- a crash routine that itself fails writes "ex_crash.err"; the crash routines
-- are not started a second time
include include/inner.e
run_program("include/crash_twice.ex")
show_file("inner.out")
show_file("inner.err")
show_file("ex.err")
show_file("ex_crash.err")
