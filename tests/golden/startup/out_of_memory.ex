-- A request that passes the element limit but that the allocator cannot
-- meet ends the run with the out-of-memory message.
object s
s = repeat(0, 1073741800)
puts(1, "not reached\n")
