-- a report file that cannot be created: the failure still reaches the screen,
-- and the run ends with status 1
machine_proc(57, "no_such_directory/report.txt")
? {1} & 1 / 0
