-- routine_id through namespaces and files: what each name reaches, and what
-- it does not (a local routine of another file, a routine declared later,
-- names that are not routine names).
include include/geometry.e as geo
include include/other.e as oth
function local_one()
    return 1
end function
procedure show(sequence ids)
    for k = 1 to length(ids) do
        printf(1, "%d ", ids[k] >= 0)
    end for
    puts(1, "\n")
end procedure
procedure from_routine(integer param)
    integer priv
    priv = param
    show({routine_id("param"), routine_id("priv"), routine_id("local_one"), routine_id("from_routine"),
          routine_id("geo:area"), routine_id("later")})
end procedure
show({routine_id("twice"), routine_id("geo:twice"), routine_id("geo:area"), routine_id("geo :\tarea"),
      routine_id("nosuch:area"), routine_id(":area"), routine_id("geo:"), routine_id("oth:area"),
      routine_id("area"), routine_id("area_calls"), routine_id("PI4"), routine_id("shared")})
show({routine_id({-1}), routine_id({'a', 1.5}), routine_id(repeat('a', 2000)), routine_id("local_one"),
      routine_id("geo:area "), routine_id("show")})
from_routine(3)
function later()
    return 2
end function
? routine_id("geo:area") = routine_id("area")
? call_func(routine_id("later"), {})
