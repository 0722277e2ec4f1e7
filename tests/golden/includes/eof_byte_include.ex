-- An include line cut short by the end-of-file byte still includes, and the
-- cut file ends there.
include include/cut_lib.e
puts(1, "main continues\n")
