with trace
trace(7)
