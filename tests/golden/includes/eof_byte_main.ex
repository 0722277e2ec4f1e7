-- The end-of-file byte on the main file's include line: the include is the
-- program's last statement.
include include/cut_tail.e
puts(1, "never reached\n")
