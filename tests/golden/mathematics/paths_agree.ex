-- Every binary operator on a table of boundary integers, computed on atoms
-- (the executor's own integer paths) and on one-element sequences (the
-- library's element functions), in all three atom/sequence mixes. The two
-- must agree in value.
constant names = {"+", "-", "*", "/", "remainder", "power", "and_bits",
                  "or_bits", "xor_bits", "<", "<=", ">", ">=", "=", "!=",
                  "floor(/)", "and", "or", "xor"}

function op(integer n, object a, object b)
    if n = 1 then return a + b
    elsif n = 2 then return a - b
    elsif n = 3 then return a * b
    elsif n = 4 then return a / b
    elsif n = 5 then return remainder(a, b)
    elsif n = 6 then return power(a, b)
    elsif n = 7 then return and_bits(a, b)
    elsif n = 8 then return or_bits(a, b)
    elsif n = 9 then return xor_bits(a, b)
    elsif n = 10 then return a < b
    elsif n = 11 then return a <= b
    elsif n = 12 then return a > b
    elsif n = 13 then return a >= b
    elsif n = 14 then return a = b
    elsif n = 15 then return a != b
    elsif n = 16 then return floor(a / b)
    elsif n = 17 then return {a} and {b}
    elsif n = 18 then return {a} or {b}
    else return {a} xor {b}
    end if
end function

-- For and/or/xor on atoms the language short-circuits; their element-wise
-- form is compared with the truth of the atoms instead.
function atom_logic(integer n, object a, object b)
    if n = 17 then return a != 0 and b != 0
    elsif n = 18 then return a != 0 or b != 0
    else return (a != 0) != (b != 0)
    end if
end function

constant vals = {0, 1, -1, 2, -2, 3, 4, 5, 7, -7, 29, 30, 127, 128, -128, -129,
                 178, 179, -178, -179, 16383, 16384, -16383, -16384, 32767,
                 32768, -32768, -32769, 4194303, 4194304, -4194303, -4194304,
                 536870912, -536870912, 1073741823, -1073741824}

function allowed(integer n, object a, object b)
    if b = 0 and (n = 4 or n = 5 or n = 16) then return 0 end if
    if n = 6 then
        if b > 30 or b < -3 then return 0 end if
        if a = 0 and b <= 0 then return 0 end if
    end if
    return 1
end function

function same(object x, object y)
    return equal(x, y)
end function

function kind(object x)
    return sprintf("%.17g", x)
end function

object a, b, r, s
integer ints, dbls, bad
for n = 1 to length(names) do
    ints = 0  dbls = 0  bad = 0
    for i = 1 to length(vals) do
        for j = 1 to length(vals) do
            a = vals[i]
            b = vals[j]
            if allowed(n, a, b) then
                if n >= 17 then
                    r = atom_logic(n, a, b)
                    s = op(n, a, b)
                    s = s[1]
                else
                    r = op(n, a, b)
                    s = op(n, {a}, {b})
                    s = s[1]
                end if
                if not same(r, s) then
                    bad += 1
                    printf(1, "%s %d %d: atoms %s, sequences %s\n", {names[n], a, b, kind(r), kind(s)})
                end if
                if n < 17 then
                    s = op(n, {a}, b)
                    if not same(r, s[1]) then
                        bad += 1
                        printf(1, "%s {%d} %d: %s, %s\n", {names[n], a, b, kind(r), kind(s[1])})
                    end if
                    s = op(n, a, {b})
                    if not same(r, s[1]) then
                        bad += 1
                        printf(1, "%s %d {%d}: %s, %s\n", {names[n], a, b, kind(r), kind(s[1])})
                    end if
                end if
                -- integer() also accepts whole doubles in the integer range
                if integer(r) then ints += 1 else dbls += 1 end if
            end if
        end for
    end for
    printf(1, "%-9s integers %4d doubles %4d differences %d\n", {names[n], ints, dbls, bad})
end for

-- The one-operand forms and the forms the compiler specialises for a
-- literal operand (x + 1, x / 2, floor(x / 2), x * 2, power(x, 2)).
constant unames = {"-x", "not_bits", "floor", "x+1", "1+x", "x/2", "floor(x/2)",
                   "x*2", "2*x", "power(x,2)", "not", "x*x", "x-1"}

function uop(integer n, object x)
    if n = 1 then return -x
    elsif n = 2 then return not_bits(x)
    elsif n = 3 then return floor(x)
    elsif n = 4 then return x + 1
    elsif n = 5 then return 1 + x
    elsif n = 6 then return x / 2
    elsif n = 7 then return floor(x / 2)
    elsif n = 8 then return x * 2
    elsif n = 9 then return 2 * x
    elsif n = 10 then return power(x, 2)
    elsif n = 11 then return not x
    elsif n = 12 then return x * x
    else return x - 1
    end if
end function

constant uvals = vals & {0.5, -0.5, 1073741822.5, -1073741823.5, 2147483648.5,
                         1e10, -1e10, 4294967295, -2147483648}
for n = 1 to length(unames) do
    bad = 0
    for i = 1 to length(uvals) do
        a = uvals[i]
        if n != 2 or (a >= -2147483648 and a <= 4294967295) then
            r = uop(n, a)
            s = uop(n, {a})
            if not same(r, s[1]) then
                bad += 1
                printf(1, "%s %.17g: atom %s, sequence %s\n", {unames[n], a, kind(r), kind(s[1])})
            end if
        end if
    end for
    printf(1, "%-10s differences %d\n", {unames[n], bad})
end for

-- Results stored straight into variables declared integer take the
-- executor's integer-target forms; where the result fits they agree too.
integer i, j, k
bad = 0
for x = 1 to length(vals) do
    for y = 1 to length(vals) do
        i = vals[x]
        j = vals[y]
        r = {i} + {j}
        if integer(r[1]) then
            k = i + j
            if k != r[1] then bad += 1 printf(1, "%d + %d = %d\n", {i, j, k}) end if
        end if
        r = {i} - {j}
        if integer(r[1]) then
            k = i - j
            if k != r[1] then bad += 1 printf(1, "%d - %d = %d\n", {i, j, k}) end if
        end if
    end for
    r = {i} + 1
    if integer(r[1]) then
        k = i + 1
        if k != r[1] then bad += 1 printf(1, "%d + 1 = %d\n", {i, k}) end if
    end if
end for
printf(1, "integer targets differences %d\n", bad)
