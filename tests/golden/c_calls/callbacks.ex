-- Call-backs reached from native code: an entry point called directly as a
-- machine-code routine, nine arguments (some beyond the registers), results
-- converted for native code, nesting and recursion through native frames.
constant INT = #01000004, UINT = #02000004, POINTER = #02000008

function point_seven()
    return 3.7
end function

function nine(atom a, atom b, atom c, atom d, atom e, atom f, atom g, atom h, atom i)
    return a + 10 * b + 100 * c + 1000 * d + 10000 * e + 100000 * f + 1000000 * g
           + 10000000 * h + 100000000 * i
end function

function show(atom a)
    ? a
    return a
end function

integer fact_id
function fact(atom n)
    -- Each level re-enters through a native frame: the routine is displaced
    -- while its earlier activation waits inside c_func.
    if n <= 1 then
        return 1
    end if
    return n * c_func(fact_id, {n - 1})
end function

type small(atom x)
    return x < 10
end type

atom a
integer id
a = machine_func(52, routine_id("point_seven"))
? a != machine_func(52, routine_id("point_seven"))   -- a fresh entry point each time
id = machine_func(51, {{}, a, {}, INT})
? c_func(id, {})
id = machine_func(51, {{}, {'+', machine_func(52, {'+', routine_id("nine")})},
                       {INT, INT, INT, INT, INT, INT, INT, INT, INT}, INT})
? c_func(id, {1, 2, 3, 4, 5, 6, 7, 8, 9})
id = machine_func(51, {{}, machine_func(52, routine_id("show")), {INT}, INT})
? c_func(id, {-1})          -- a native int -1 arrives as its unsigned pattern
? c_func(id, {1073741823})
? c_func(id, {-1073741824})
id = machine_func(51, {{}, machine_func(52, routine_id("show")), {POINTER}, UINT})
? c_func(id, {#123456789A})  -- a whole address word
fact_id = machine_func(51, {{}, machine_func(52, routine_id("fact")), {INT}, INT})
? c_func(fact_id, {10})
id = machine_func(51, {{}, machine_func(52, routine_id("small")), {INT}, INT})
? {c_func(id, {3}), c_func(id, {30})}

-- The call-back displaces a routine further down the chain: outer() waits
-- in inner(), whose native call runs outer() again.
integer outer_id
function inner(atom n)
    return c_func(outer_id, {n - 1})
end function
function outer(atom n)
    atom before
    if n = 0 then
        return 0
    end if
    before = n
    n = n * 100 + inner(n)
    return n + before - before
end function
outer_id = machine_func(51, {{}, machine_func(52, routine_id("outer")), {INT}, INT})
? outer(4)
