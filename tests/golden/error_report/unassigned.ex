-- file-level variables without values show "<no value>", grouped by file
include unassigned_lib.e
integer first
sequence second
object third
for i = 1 to 2 do
    first = i
end for
shared_count = length(second)
