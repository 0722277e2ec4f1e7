-- Sequences: reverse, sum, min, max, find_all, replace, head, tail, remove, insert.

type non_empty(object s)
    if sequence(s) then
        return length(s) > 0
    end if
    return 0
end type

type count(object n)
    if integer(n) then
        return n >= 0
    end if
    return 0
end type

type index(object i)
    if integer(i) then
        return i >= 1
    end if
    return 0
end type

-- The elements of s in the opposite order.
global function reverse(sequence s)
    sequence r
    integer n
    n = length(s)
    r = s
    for i = 1 to n do
        r[i] = s[n - i + 1]
    end for
    return r
end function

global function перевернуть(sequence s)
    return reverse(s)
end function

-- The sum of the elements (element by element for elements that are sequences); 0 for {}.
global function sum(sequence s)
    object total
    total = 0
    for i = 1 to length(s) do
        total += s[i]
    end for
    return total
end function

global function сумма(sequence s)
    return sum(s)
end function

-- The least element by compare.
global function min(non_empty s)
    object m
    m = s[1]
    for i = 2 to length(s) do
        if compare(s[i], m) < 0 then
            m = s[i]
        end if
    end for
    return m
end function

global function наименьшее(non_empty s)
    return min(s)
end function

-- The greatest element by compare.
global function max(non_empty s)
    object m
    m = s[1]
    for i = 2 to length(s) do
        if compare(s[i], m) > 0 then
            m = s[i]
        end if
    end for
    return m
end function

global function наибольшее(non_empty s)
    return max(s)
end function

-- The indexes of every element of s equal to x.
global function find_all(object x, sequence s)
    sequence found
    integer i
    found = {}
    i = find(x, s)
    while i do
        found &= i
        if i = length(s) then
            exit
        end if
        i = find_from(x, s, i + 1)
    end while
    return found
end function

global function найти_все(object x, sequence s)
    return find_all(x, s)
end function

-- s with every occurrence of what replaced by replacement. A sequence what
-- is found as a run of elements (as match finds it) and a sequence
-- replacement goes in as a run; an atom is one element.
global function replace(sequence s, object what, object replacement)
    sequence r
    integer i, from, n
    if atom(what) then
        what = {what}
    end if
    if atom(replacement) then
        replacement = {replacement}
    end if
    n = length(what)
    if n = 0 then
        return s
    end if
    r = {}
    from = 1
    while from <= length(s) do
        i = match_from(what, s, from)
        if i = 0 then
            exit
        end if
        r &= s[from..i - 1] & replacement
        from = i + n
    end while
    return r & s[from..length(s)]
end function

global function заменить(sequence s, object what, object replacement)
    return replace(s, what, replacement)
end function

-- The first n elements of s (all of s when it is shorter).
global function head(sequence s, count n)
    if n >= length(s) then
        return s
    end if
    return s[1..n]
end function

global function начало(sequence s, count n)
    return head(s, n)
end function

-- The last n elements of s (all of s when it is shorter).
global function tail(sequence s, count n)
    if n >= length(s) then
        return s
    end if
    return s[length(s) - n + 1..length(s)]
end function

global function конец(sequence s, count n)
    return tail(s, n)
end function

-- s without its element i (s itself when i is past the end).
global function remove(sequence s, index i)
    if i > length(s) then
        return s
    end if
    return s[1..i - 1] & s[i + 1..length(s)]
end function

global function удалить(sequence s, index i)
    return remove(s, i)
end function

-- s with x put in as a new element i (past the end: at the end).
global function insert(sequence s, object x, index i)
    if i > length(s) + 1 then
        i = length(s) + 1
    end if
    return s[1..i - 1] & {x} & s[i..length(s)]
end function

global function вставить(sequence s, object x, index i)
    return insert(s, x, i)
end function
