with trace
trace({0})
