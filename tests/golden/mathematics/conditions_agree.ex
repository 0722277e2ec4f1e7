-- Comparisons as values, as conditions of if and while, and element by
-- element must agree, for integer variables, object variables holding
-- integers or doubles, and a NaN (which compares unequal to everything).
function id(object x) return x end function

constant nan = id(1e300) * 1e300 - id(1e300) * 1e300
constant vals = {0, 1, -1, 1073741823, -1073741824, 0.5, -0.5, 1073741823.5,
                 -1073741824.5, 1e300, id(1073741823) + 1, nan}
constant names = {"<", "<=", ">", ">=", "=", "!="}

function as_value(integer n, object a, object b)
    if n = 1 then return a < b
    elsif n = 2 then return a <= b
    elsif n = 3 then return a > b
    elsif n = 4 then return a >= b
    elsif n = 5 then return a = b
    else return a != b
    end if
end function

function in_if(integer n, object a, object b)
    if n = 1 then if a < b then return 1 end if
    elsif n = 2 then if a <= b then return 1 end if
    elsif n = 3 then if a > b then return 1 end if
    elsif n = 4 then if a >= b then return 1 end if
    elsif n = 5 then if a = b then return 1 end if
    else if a != b then return 1 end if
    end if
    return 0
end function

function in_while(integer n, object a, object b)
    integer count
    count = 0
    if n = 1 then while a < b and count = 0 do count += 1 end while
    elsif n = 2 then while a <= b and count = 0 do count += 1 end while
    elsif n = 3 then while a > b and count = 0 do count += 1 end while
    elsif n = 4 then while a >= b and count = 0 do count += 1 end while
    elsif n = 5 then while a = b and count = 0 do count += 1 end while
    else while a != b and count = 0 do count += 1 end while
    end if
    return count
end function

-- The same on variables declared integer.
function int_if(integer n, integer a, integer b)
    if n = 1 then if a < b then return 1 end if
    elsif n = 2 then if a <= b then return 1 end if
    elsif n = 3 then if a > b then return 1 end if
    elsif n = 4 then if a >= b then return 1 end if
    elsif n = 5 then if a = b then return 1 end if
    else if a != b then return 1 end if
    end if
    return 0
end function

function int_value(integer n, integer a, integer b)
    integer r
    if n = 1 then r = a < b
    elsif n = 2 then r = a <= b
    elsif n = 3 then r = a > b
    elsif n = 4 then r = a >= b
    elsif n = 5 then r = a = b
    else r = a != b
    end if
    return r
end function

object a, b, v, e
integer bad, trues
for n = 1 to length(names) do
    bad = 0
    trues = 0
    for i = 1 to length(vals) do
        for j = 1 to length(vals) do
            a = vals[i]
            b = vals[j]
            v = as_value(n, a, b)
            e = as_value(n, {a}, {b})
            if not equal({v}, e) or v != in_if(n, a, b) or v != in_while(n, a, b)
               or not equal({v}, as_value(n, {a}, b)) or not equal({v}, as_value(n, a, {b})) then
                bad += 1
                printf(1, "%s %g %g: value %d, elements %d, if %d, while %d\n",
                       {names[n], a, b, v, e[1], in_if(n, a, b), in_while(n, a, b)})
            end if
            if integer(a) and integer(b) then
                if int_if(n, a, b) != v or int_value(n, a, b) != v then
                    bad += 1
                    printf(1, "%s %d %d: integer variables differ\n", {names[n], a, b})
                end if
            end if
            trues += v
        end for
    end for
    printf(1, "%-2s true %3d differences %d\n", {names[n], trues, bad})
end for
