include sub1/twin.e
include sub2/twin.e
? 1.
