-- Sorting: sort and custom_sort, both stable merge sorts in O(n log n).
--
-- Runs of RUN elements are put in order by insertion, then merged pairwise
-- between two buffers. Index variables are declared object: an integer
-- variable is checked on every assignment, which costs a third of the time
-- in these loops.

constant RUN = 8

-- order_id -1: order by compare; otherwise the routine id of a function of two
-- elements that answers like compare.
function merge_sort(sequence s, integer order_id)
    sequence a, b
    object n, width, lo, mid, hi, i, j, k, x, y, in_order

    n = length(s)
    lo = 1
    while lo <= n do
        hi = lo + RUN - 1
        if hi > n then
            hi = n
        end if
        for p = lo + 1 to hi do
            x = s[p]
            j = p - 1
            while j >= lo do
                if order_id = -1 then
                    in_order = compare(s[j], x) <= 0
                else
                    in_order = call_func(order_id, {s[j], x}) <= 0
                end if
                if in_order then
                    exit
                end if
                s[j + 1] = s[j]
                j -= 1
            end while
            s[j + 1] = x
        end for
        lo += RUN
    end while

    a = s
    s = {}
    b = repeat(0, n)
    width = RUN
    while width < n do
        lo = 1
        while lo <= n do
            mid = lo + width - 1
            hi = mid + width
            if hi > n then
                hi = n
            end if
            if mid >= n then
                b[lo..n] = a[lo..n]
            else
                i = lo
                j = mid + 1
                k = lo
                x = a[i]
                y = a[j]
                while 1 do
                    if order_id = -1 then
                        in_order = compare(x, y) <= 0
                    else
                        in_order = call_func(order_id, {x, y}) <= 0
                    end if
                    if in_order then
                        b[k] = x
                        k += 1
                        i += 1
                        if i > mid then
                            b[k..hi] = a[j..hi]
                            exit
                        end if
                        x = a[i]
                    else
                        b[k] = y
                        k += 1
                        j += 1
                        if j > hi then
                            b[k..hi] = a[i..mid]
                            exit
                        end if
                        y = a[j]
                    end if
                end while
            end if
            lo += 2 * width
        end while
        -- swap the buffers, leaving each with one reference so that the
        -- next pass writes in place
        s = a
        a = b
        b = s
        s = {}
        width *= 2
    end while
    return a
end function

-- The routine id of a function (or type) of two parameters; conditions in
-- a value context are all evaluated, so each test is its own step.
type function_id(object id)
    object shape
    if integer(id) then
        if id >= 0 then
            shape = machine_func(80, id)  -- {kind, parameter count}, or -1
            if sequence(shape) then
                return shape[1] != 1 and shape[2] = 2
            end if
        end if
    end if
    return 0
end type

-- s in increasing order (by compare); equal elements keep their order.
global function sort(sequence s)
    return merge_sort(s, -1)
end function

global function упорядочить(sequence s)
    return merge_sort(s, -1)
end function

-- s ordered by order(a, b), a function answering -1, 0 or 1 like compare.
global function custom_sort(function_id order, sequence s)
    return merge_sort(s, order)
end function

global function упорядочить_по(function_id order, sequence s)
    return merge_sort(s, order)
end function
