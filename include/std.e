-- The whole library in one include.

include values.e
include text.e
include sort.e
include seq.e
include map.e
include math.e
include file.e
include screen.e
include memory.e
include dll.e
include queue.e
