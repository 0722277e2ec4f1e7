-- Numbers: abs, sign, round, ceil, exp, log10, arcsin, arccos, gcd, PI, E.
-- Every function but gcd works on atoms and, element by element, on sequences.

global constant PI = 3.141592653589793238, E = 2.718281828459045235
global constant ПИ = PI, ЧИСЛО_Е = E

constant LN10 = log(10)

-- The absolute value.
global function abs(object x)
    if atom(x) then
        if x < 0 then
            return -x
        end if
        return x
    end if
    for i = 1 to length(x) do
        x[i] = abs(x[i])
    end for
    return x
end function

global function модуль(object x)
    return abs(x)
end function

-- -1, 0 or 1: the sign of x.
global function sign(object x)
    if atom(x) then
        return (x > 0) - (x < 0)
    end if
    for i = 1 to length(x) do
        x[i] = sign(x[i])
    end for
    return x
end function

global function знак(object x)
    return sign(x)
end function

-- The nearest whole number; halves go away from zero. Exact for every
-- double: x - floor(x) is exact, where x + 0.5 would round first.
global function round(object x)
    object whole
    if atom(x) then
        if x < 0 then
            return -round(-x)
        end if
        whole = floor(x)
        if x - whole >= 0.5 then
            return whole + 1
        end if
        return whole
    end if
    for i = 1 to length(x) do
        x[i] = round(x[i])
    end for
    return x
end function

global function округлить(object x)
    return round(x)
end function

-- The least whole number not below x.
global function ceil(object x)
    return -floor(-x)
end function

global function целое_сверху(object x)
    return ceil(x)
end function

-- e to the power x.
global function exp(object x)
    return power(E, x)
end function

global function экспонента(object x)
    return exp(x)
end function

type positive(object x)
    if atom(x) then
        return x > 0
    end if
    for i = 1 to length(x) do
        if not positive(x[i]) then
            return 0
        end if
    end for
    return 1
end type

-- The logarithm to base 10 (exact for the powers of ten).
global function log10(positive x)
    object r, p
    if sequence(x) then
        r = x  -- x itself must stay within its type
        for i = 1 to length(x) do
            r[i] = log10(x[i])
        end for
        return r
    end if
    r = log(x) / LN10
    p = floor(r + 0.5)
    if p >= -300 and p <= 300 and power(10.0, p) = x then
        return p + 0.0
    end if
    return r
end function

global function десятичный_логарифм(positive x)
    return log10(x)
end function

type ratio(object x)
    -- a sine or cosine: from -1 to 1
    if atom(x) then
        return x >= -1 and x <= 1
    end if
    for i = 1 to length(x) do
        if not ratio(x[i]) then
            return 0
        end if
    end for
    return 1
end type

-- The angle (radians, -PI/2 to PI/2) whose sine is x.
global function arcsin(ratio x)
    sequence r
    if sequence(x) then
        r = x  -- x itself must stay within its type
        for i = 1 to length(x) do
            r[i] = arcsin(x[i])
        end for
        return r
    end if
    -- the half-angle form stays exact near 1 and -1
    return 2 * arctan(x / (1 + sqrt(1 - x * x)))
end function

global function арксинус(ratio x)
    return arcsin(x)
end function

-- The angle (radians, 0 to PI) whose cosine is x.
global function arccos(ratio x)
    sequence r
    if sequence(x) then
        r = x  -- x itself must stay within its type
        for i = 1 to length(x) do
            r[i] = arccos(x[i])
        end for
        return r
    end if
    if x = -1 then
        return PI
    end if
    return 2 * arctan(sqrt(1 - x * x) / (1 + x))
end function

global function арккосинус(ratio x)
    return arccos(x)
end function

type whole(object x)
    if atom(x) then
        return x = floor(x)
    end if
    return 0
end type

-- The greatest common divisor of two whole numbers (never negative; gcd(0, 0) is 0).
global function gcd(whole a, whole b)
    atom t
    a = abs(a)
    b = abs(b)
    while b != 0 do
        t = remainder(a, b)
        a = b
        b = t
    end while
    return a
end function

global function НОД(whole a, whole b)
    return gcd(a, b)
end function
