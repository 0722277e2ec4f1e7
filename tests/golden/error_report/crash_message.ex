-- a crash message replaces the screen report; ex.err is still written in full
integer n
n = 0
machine_proc(37, "Sorry: the program stopped.\n")
n = 10 / n
