-- An interrupt is counted while breaks are off; once they are back on, the
-- next interrupt ends the run with status 1, and the warnings are still
-- listed.
integer unused, count
atom t

machine_proc(42, 0)
-- the shell sends the signal a moment after system() has returned
system("(sleep 0.5; kill -INT $PPID) &", 2)
t = time()
count = 0
while count = 0 and time() < t + 20 do
    count = machine_func(43, 0)
end while
puts(1, "still running\n")
? count
? machine_func(43, 0)

machine_proc(42, 1)
system("(sleep 0.5; kill -INT $PPID) &", 2)
t = time()
while time() < t + 20 do
end while
puts(1, "not reached\n")
