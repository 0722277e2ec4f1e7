-- Calls of a routine from itself in every shape the quick path meets:
-- integer parameters given integers, doubles that hold integers (converted
-- by the check such a call does not skip) and none at all; procedures; a
-- function without parameters; a recursion whose every level runs another
-- recursive routine's whole recursion; direct calls alternating with
-- call_func's; an argument that is one of the caller's own cells passed on
-- in another order; a sequence result taken out of a cell that the return
-- gives back.
without warning
function down(integer n, integer acc)
    if n = 0 then
        return acc
    end if
    if remainder(n, 3) = 0 then
        return down(n - 1.0, acc + 0.5 + n - 0.5)
    end if
    return down(n - 1, acc + n)
end function
? down(100, 0)

integer visits
visits = 0
procedure walk(object tree, integer depth)
    visits += depth
    if sequence(tree) then
        for i = 1 to length(tree) do
            walk(tree[i], depth + 1)
        end for
    end if
end procedure
walk({1, {2, {3, {4}}, 5}, {{{6}}}}, 0)
? visits

integer left
left = 10
function zero()
    integer here
    if left = 0 then
        return {}
    end if
    left -= 1
    here = left
    return zero() & here
end function
? zero()

function inner(integer n)
    if n = 0 then
        return 0
    end if
    return inner(n - 1) + 1
end function
function outer(integer n)
    if n = 0 then
        return 0
    end if
    return outer(n - 1) * 10 + inner(n)
end function
? outer(6)

integer mix_id
function mix(integer n, sequence path)
    if n = 0 then
        return path
    end if
    if and_bits(n, 1) then
        return call_func(mix_id, {n - 1, path & n})
    end if
    return mix(n - 1, path & -n)
end function
mix_id = routine_id("mix")
? mix(7, {})

function swap(object a, object b, integer n)
    if n = 0 then
        return {a, b}
    end if
    return swap(b, a, n - 1)
end function
? swap("x", {1}, 5)

function pair(object a, object b)
    if atom(a) and a > 0 then
        return pair(b, a - 1)
    end if
    return {a, b}
end function
? pair(3, {2})

function build(integer n)
    sequence s
    if n = 0 then
        return {}
    end if
    s = build(n - 1)
    s = append(s, repeat(n, n))
    return s
end function
? build(4)
