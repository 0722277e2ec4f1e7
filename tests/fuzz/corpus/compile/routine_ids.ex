-- routine_id: ids in order of first request, the same id for the same
-- routine, -1 for what is not a visible routine.
function square(integer x)
    return x * x
end function
procedure show(object x)
    print(1, x)
    puts(1, "\n")
end procedure
integer before
before = routine_id("later")
function later()
    return 1
end function
integer sq, sh, sq2
sq = routine_id("square")
sh = routine_id("show")
sq2 = routine_id("square")
call_proc(sh, {{sq, sh, sq2, before}})
call_proc(sh, {call_func(sq, {12})})
show({routine_id("length"), routine_id("sq"), routine_id(""), routine_id(5), routine_id("later")})
-- a type is a routine too, and call_func runs it
type small(integer x)
    return x < 10
end type
show(call_func(routine_id("small"), {3}) + call_func(routine_id("small"), {30}))
-- recursion through call_func
function fact(integer n)
    if n <= 1 then return 1 end if
    return n * call_func(routine_id("fact"), {n - 1})
end function
show(fact(10))
