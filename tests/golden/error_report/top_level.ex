-- a failure in top-level code: no routine in the location, no callers
integer count
sequence items
atom ratio
count = 5
items = {1, 2, "ab"}
ratio = 2.5
? items[count]
