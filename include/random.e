-- Random numbers beyond rand(): a double in [0, 1), an integer in a range,
-- shuffling and choosing. They all draw on rand(), so set_rand (memory.e)
-- with one seed makes a run repeat itself exactly.

include memory.e

type whole(object x)
    if atom(x) then
        return x = floor(x) and x >= -#3FFFFFFF and x <= #3FFFFFFF
    end if
    return 0
end type

type non_empty(object s)
    if sequence(s) then
        return length(s) > 0
    end if
    return 0
end type

-- A double from 0 up to but never 1, with 53 random bits.
global function rand_double()
    return ((rand(#4000000) - 1) * #8000000 + rand(#8000000) - 1) / power(2, 53)
end function

global function случайное_дробное()
    return rand_double()
end function

-- An integer from low to high, both included, each as likely. Errors: high below low.
global function rand_range(whole low, whole high)
    if high < low then
        machine_proc(84, sprintf("rand_range: high (%d) is below low (%d)", {high, low}))
    end if
    if high - low + 1 <= #3FFFFFFF then
        return low + rand(high - low + 1) - 1
    end if
    return low + floor(rand_double() * (high - low + 1))
end function

global function случайное_от_до(whole low, whole high)
    return rand_range(low, high)
end function

-- The elements of s in a random order, every order as likely.
global function shuffle(sequence s)
    integer j
    object x
    for i = length(s) to 2 by -1 do
        j = rand(i)
        x = s[i]
        s[i] = s[j]
        s[j] = x
    end for
    return s
end function

global function перемешать(sequence s)
    return shuffle(s)
end function

-- One element of s, each as likely. Errors: s empty.
global function choose(non_empty s)
    return s[rand(length(s))]
end function

global function выбрать_случайно(non_empty s)
    return choose(s)
end function

-- Seeds rand() and all of the above with an integer: the same seed gives
-- the same numbers.
global procedure seed_random(integer seed)
    set_rand(seed)
end procedure

global procedure задать_случайные_числа(integer seed)
    seed_random(seed)
end procedure
