-- Maps: hash tables from any object to any object.
--
-- A map is a handle (a small integer) into the tables below; each map is a
-- power-of-two count of buckets, a bucket being a short sequence of keys
-- with a parallel sequence of values, searched with find. The bucket count
-- grows fourfold when the map holds more than two entries a bucket, so each
-- operation is O(1) on average. Keys are equal when equal() says so (1 and
-- 1.0 are one key), and hash() agrees with that.

-- Bucket counts, each a prime about four times the one before: a key's
-- bucket is its hash modulo the count, and a prime count spreads keys that
-- share a factor, such as multiples of a power of two, over every bucket.
constant BUCKET_COUNTS = {17, 67, 257, 1031, 4099, 16411, 65537, 262147, 1048583, 4194319,
                          16777259, 67108879, 268435459}
constant FIRST_BUCKETS = BUCKET_COUNTS[1]

sequence map_keys_of, map_values_of, map_size_of  -- per handle; size -1 marks a freed handle
map_keys_of = {}
map_values_of = {}
map_size_of = {}
sequence free_handles  -- freed handles, given out again last freed first
free_handles = {}

global type map(object m)
    -- conditions in a value context are all evaluated: test step by step
    if integer(m) then
        if m >= 1 and m <= length(map_size_of) then
            return map_size_of[m] >= 0
        end if
    end if
    return 0
end type

global type словарь(object m)
    return map(m)
end type

-- A hash of any object, the same for objects that are equal().
function hash(object x)
    object h, e
    if integer(x) then
        return x
    elsif atom(x) then
        if x = floor(x) and x >= -1073741824 and x <= 1073741823 then
            return floor(x)
        end if
        x = machine_func(46, x)  -- the double's 8 bytes
    end if
    h = length(x)
    for i = 1 to length(x) do
        e = x[i]
        if integer(e) then
            h = and_bits(h * 31 + e, #3FFFFF)
        else
            h = and_bits(h * 31 + hash(e), #3FFFFF)
        end if
    end for
    return h
end function

-- The bucket of key in map m.
function bucket(integer m, object key)
    integer b
    b = remainder(hash(key), length(map_keys_of[m]))
    if b < 0 then
        b += length(map_keys_of[m])
    end if
    return b + 1
end function

procedure grow(integer m)
    sequence old_keys, old_values, keys, values
    object b
    old_keys = map_keys_of[m]
    old_values = map_values_of[m]
    b = find(length(old_keys), BUCKET_COUNTS)
    if b = length(BUCKET_COUNTS) then
        return  -- the largest count: from here on buckets grow longer
    end if
    map_keys_of[m] = repeat({}, BUCKET_COUNTS[b + 1])
    map_values_of[m] = map_keys_of[m]
    for i = 1 to length(old_keys) do
        keys = old_keys[i]
        values = old_values[i]
        for j = 1 to length(keys) do
            b = bucket(m, keys[j])
            map_keys_of[m][b] = append(map_keys_of[m][b], keys[j])
            map_values_of[m][b] = append(map_values_of[m][b], values[j])
        end for
    end for
end procedure

-- A new empty map.
global function map_new()
    integer m
    m = 0
    if length(free_handles) then
        -- a stack, so that making many maps takes no search of the handles
        m = free_handles[$]
        free_handles = free_handles[1..$ - 1]
    else
        map_keys_of = append(map_keys_of, 0)
        map_values_of = append(map_values_of, 0)
        map_size_of = append(map_size_of, 0)
        m = length(map_size_of)
    end if
    map_keys_of[m] = repeat({}, FIRST_BUCKETS)
    map_values_of[m] = map_keys_of[m]
    map_size_of[m] = 0
    return m
end function

global function словарь_новый()
    return map_new()
end function

-- Gives key the value value in map m (adding the key when it is new).
global procedure map_put(map m, object key, object value)
    object b, i
    b = bucket(m, key)
    i = find(key, map_keys_of[m][b])
    if i then
        map_values_of[m][b][i] = value
        return
    end if
    map_keys_of[m][b] = append(map_keys_of[m][b], key)
    map_values_of[m][b] = append(map_values_of[m][b], value)
    map_size_of[m] += 1
    if map_size_of[m] > 2 * length(map_keys_of[m]) then
        grow(m)
    end if
end procedure

global procedure словарь_записать(словарь m, object key, object value)
    map_put(m, key, value)
end procedure

-- The value of key in map m, or default when m has no such key.
global function map_get(map m, object key, object default)
    object b, i
    b = bucket(m, key)
    i = find(key, map_keys_of[m][b])
    if i then
        return map_values_of[m][b][i]
    end if
    return default
end function

global function словарь_получить(словарь m, object key, object default)
    return map_get(m, key, default)
end function

-- 1 when map m has key, else 0.
global function map_has(map m, object key)
    return find(key, map_keys_of[m][bucket(m, key)]) != 0
end function

global function словарь_есть(словарь m, object key)
    return map_has(m, key)
end function

-- Takes key and its value out of map m (nothing when it is not there).
global procedure map_remove(map m, object key)
    object b, i, n
    b = bucket(m, key)
    i = find(key, map_keys_of[m][b])
    if i then
        n = length(map_keys_of[m][b])
        map_keys_of[m][b] = map_keys_of[m][b][1..i - 1] & map_keys_of[m][b][i + 1..n]
        map_values_of[m][b] = map_values_of[m][b][1..i - 1] & map_values_of[m][b][i + 1..n]
        map_size_of[m] -= 1
    end if
end procedure

global procedure словарь_удалить(словарь m, object key)
    map_remove(m, key)
end procedure

-- Every key of map m, in no particular order.
global function map_keys(map m)
    sequence keys
    keys = {}
    for b = 1 to length(map_keys_of[m]) do
        keys &= map_keys_of[m][b]
    end for
    return keys
end function

global function словарь_ключи(словарь m)
    return map_keys(m)
end function

-- Every value of map m, in the order of map_keys.
global function map_values(map m)
    sequence values
    values = {}
    for b = 1 to length(map_values_of[m]) do
        values &= map_values_of[m][b]
    end for
    return values
end function

global function словарь_значения(словарь m)
    return map_values(m)
end function

-- The number of keys in map m.
global function map_size(map m)
    return map_size_of[m]
end function

global function словарь_размер(словарь m)
    return map_size(m)
end function

-- Releases map m; its handle may be given to a later map_new.
global procedure map_free(map m)
    map_keys_of[m] = 0
    map_values_of[m] = 0
    map_size_of[m] = -1
    free_handles &= m
end procedure

global procedure словарь_освободить(словарь m)
    map_free(m)
end procedure
