-- Includes with and without namespaces; the same global name in two files is
-- reached through each file's namespace.
include include/geometry.e as geo
include include/other.e as oth
include include/geometry.e
puts(1, geo:helper() & " " & oth:helper() & "\n")
? geo:area(3, 4) + area(1, 2)
? area_calls()
? PI4 + geo:PI4
? shared
? {routine_id("geo:helper") != -1, routine_id("geo : area") = routine_id("area"), routine_id("helper")}
? call_func(routine_id("oth:helper"), {})
