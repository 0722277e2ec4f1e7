puts(1, "cut_lib\n")
include cut_tail.e
puts(1, "after the end byte\n")
