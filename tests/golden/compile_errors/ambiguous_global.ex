include one.e
include two.e
? x
