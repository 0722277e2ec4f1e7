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
include utf8.e
include chars.e
include random.e
include repr.e
include regex.e
include json.e
include csv.e
include os.e
include time.e
include tally.e
include zlib.e
include range.e
include queue.e
include tasks.e
