-- JSON: text to values and back.
--
-- A map handle is a small integer and a string a sequence of integers, so
-- the kinds JSON has are told apart by tags: an object is {JSON_OBJECT, map}
-- (keys are strings), an array {JSON_ARRAY, elements}, a string a sequence
-- of characters, a number an atom, and true, false and null the constants
-- JSON_TRUE, JSON_FALSE and JSON_NULL. A tag is a negative integer, which
-- no character is, so a string never looks like a tagged value.

include map.e
include sort.e
include values.e
include utf8.e
include file.e

global constant JSON_OBJECT = -1000001, JSON_ARRAY = -1000002, JSON_ERROR = -1000003
global constant JSON_TRUE = {-1000004}, JSON_FALSE = {-1000005}, JSON_NULL = {-1000006}
global constant ДЖСОН_ОБЪЕКТ = JSON_OBJECT, ДЖСОН_МАССИВ = JSON_ARRAY, ДЖСОН_ОШИБКА = JSON_ERROR,
                ДЖСОН_ИСТИНА = JSON_TRUE, ДЖСОН_ЛОЖЬ = JSON_FALSE, ДЖСОН_ПУСТО = JSON_NULL

constant MAX_DEPTH = 5000

type flat_text(object s)
    if sequence(s) then
        for i = 1 to length(s) do
            if not integer(s[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

-- The parser's state: the text, the position, the maps made so far (freed
-- when the text turns out to be wrong) and the first error.
sequence src, made, failure
integer at, n, depth

-- The order of each object's keys, by map handle, as the text or
-- json_object gave them (0: none known), so that the writer keeps it.
sequence key_orders
key_orders = {}

procedure remember_order(integer m, sequence keys)
    if length(keys) != map_size(m) then
        -- a key given twice keeps its first place
        for i = length(keys) to 2 by -1 do
            if find(keys[i], keys[1..i - 1]) then
                keys = keys[1..i - 1] & keys[i + 1..$]
            end if
        end for
    end if
    if m > length(key_orders) then
        key_orders &= repeat(0, m - length(key_orders))
    end if
    key_orders[m] = keys
end procedure

procedure forget_order(integer m)
    if m <= length(key_orders) then
        key_orders[m] = 0
    end if
end procedure

procedure fail(sequence message)
    integer line, column
    if length(failure) = 0 then
        line = 1
        column = 1
        if at > n + 1 then
            at = n + 1
        end if
        for i = 1 to at - 1 do
            if src[i] = '\n' then
                line += 1
                column = 1
            else
                column += 1
            end if
        end for
        failure = sprintf("line %d, column %d: %s", {line, column, message})
    end if
    at = n + 2  -- past the end: every loop stops
end procedure

procedure skip_blanks()
    integer c
    while at <= n do
        c = src[at]
        if c = ' ' or c = '\n' or c = '\r' or c = '\t' then
            at += 1
        else
            exit
        end if
    end while
end procedure

function hex4()
    integer u, c
    u = 0
    for i = 1 to 4 do
        if at > n then
            fail("the text ends inside a \\u escape")
            return 0
        end if
        c = src[at]
        if c >= '0' and c <= '9' then
            u = u * 16 + c - '0'
        elsif c >= 'A' and c <= 'F' then
            u = u * 16 + c - 'A' + 10
        elsif c >= 'a' and c <= 'f' then
            u = u * 16 + c - 'a' + 10
        else
            fail("a \\u escape needs four hexadecimal digits")
            return 0
        end if
        at += 1
    end for
    return u
end function

function parse_string()
    -- at is just past the opening quote
    integer q, b, c, u, low
    sequence s, chunk
    s = {}
    while 1 do
        q = find_from('"', src, at)
        if q = 0 then
            fail("a string has no closing quote")
            return ""
        end if
        chunk = src[at..q - 1]
        b = find('\\', chunk)
        if b then
            chunk = chunk[1..b - 1]
        end if
        c = find(1, chunk < 32)
        if c then
            at += c - 1
            fail("a control character inside a string must be escaped")
            return ""
        end if
        if b = 0 then
            -- the common case: no escape before the closing quote
            at = q + 1
            if length(s) then
                return s & chunk
            end if
            return chunk
        end if
        s &= chunk
        at += b
        if at > n then
            fail("a string has no closing quote")
            return ""
        end if
        c = src[at]
        at += 1
        if c = '"' or c = '\\' or c = '/' then
            s &= c
        elsif c = 'n' then
            s &= '\n'
        elsif c = 't' then
            s &= '\t'
        elsif c = 'r' then
            s &= '\r'
        elsif c = 'b' then
            s &= 8
        elsif c = 'f' then
            s &= 12
        elsif c = 'u' then
            u = hex4()
            if length(failure) then
                return ""
            end if
            if u >= #D800 and u <= #DBFF then
                -- a high surrogate: its low half must follow
                if at + 1 <= n and src[at] = '\\' and src[at + 1] = 'u' then
                    at += 2
                    low = hex4()
                    if length(failure) then
                        return ""
                    end if
                    if low < #DC00 or low > #DFFF then
                        at -= 6
                        fail("a high surrogate must be followed by a low one")
                        return ""
                    end if
                    u = #10000 + (u - #D800) * #400 + low - #DC00
                else
                    at -= 6
                    fail("a high surrogate must be followed by a low one")
                    return ""
                end if
            elsif u >= #DC00 and u <= #DFFF then
                at -= 6
                fail("a low surrogate without a high one")
                return ""
            end if
            s &= char_of_unicode(u)
        else
            at -= 2
            fail("an unknown escape in a string")
            return ""
        end if
    end while
end function

function parse_number()
    integer first, c, whole
    object r
    first = at
    whole = 1
    if at <= n and src[at] = '-' then
        at += 1
    end if
    if at > n or src[at] < '0' or src[at] > '9' then
        fail("a number needs a digit here")
        return 0
    end if
    if src[at] = '0' then
        at += 1
        if at <= n and src[at] >= '0' and src[at] <= '9' then
            fail("a number may not start with 0")
            return 0
        end if
    end if
    while at <= n do
        c = src[at]
        if c >= '0' and c <= '9' then
            at += 1
        else
            exit
        end if
    end while
    if at <= n and src[at] = '.' then
        whole = 0
        at += 1
        if at > n or src[at] < '0' or src[at] > '9' then
            fail("a fraction needs a digit after the point")
            return 0
        end if
        while at <= n and src[at] >= '0' and src[at] <= '9' do
            at += 1
        end while
    end if
    if at <= n and (src[at] = 'e' or src[at] = 'E') then
        whole = 0
        at += 1
        if at <= n and (src[at] = '+' or src[at] = '-') then
            at += 1
        end if
        if at > n or src[at] < '0' or src[at] > '9' then
            fail("an exponent needs a digit")
            return 0
        end if
        while at <= n and src[at] >= '0' and src[at] <= '9' do
            at += 1
        end while
    end if
    if whole and at - first <= 9 then
        -- a short integer: its digits, without the general reader
        r = 0
        for i = first + (src[first] = '-') to at - 1 do
            r = r * 10 + src[i] - '0'
        end for
        if src[first] = '-' then
            return -r
        end if
        return r
    end if
    r = to_number(src[first..at - 1])
    return r[2]
end function

function parse_value()
    integer c, m
    sequence elements, key, keys
    object v
    skip_blanks()
    if at > n then
        fail("a value is expected here")
        return 0
    end if
    c = src[at]
    if c = '{' then
        depth += 1
        if depth > MAX_DEPTH then
            fail("arrays and objects are nested too deep")
            return 0
        end if
        at += 1
        m = map_new()
        made &= m
        skip_blanks()
        if at <= n and src[at] = '}' then
            at += 1
            depth -= 1
            forget_order(m)
            return {JSON_OBJECT, m}
        end if
        keys = {}
        while 1 do
            skip_blanks()
            if at > n or src[at] != '"' then
                fail("a key in quotes is expected here")
                return 0
            end if
            at += 1
            key = parse_string()
            skip_blanks()
            if at > n or src[at] != ':' then
                fail("':' is expected here")
                return 0
            end if
            at += 1
            v = parse_value()
            if length(failure) then
                return 0
            end if
            map_put(m, key, v)
            keys = append(keys, key)
            skip_blanks()
            if at <= n and src[at] = ',' then
                at += 1
            elsif at <= n and src[at] = '}' then
                at += 1
                exit
            else
                fail("',' or '}' is expected here")
                return 0
            end if
        end while
        depth -= 1
        remember_order(m, keys)
        return {JSON_OBJECT, m}
    elsif c = '[' then
        depth += 1
        if depth > MAX_DEPTH then
            fail("arrays and objects are nested too deep")
            return 0
        end if
        at += 1
        elements = {}
        skip_blanks()
        if at <= n and src[at] = ']' then
            at += 1
            depth -= 1
            return {JSON_ARRAY, elements}
        end if
        while 1 do
            v = parse_value()
            if length(failure) then
                return 0
            end if
            elements = append(elements, v)
            skip_blanks()
            if at <= n and src[at] = ',' then
                at += 1
            elsif at <= n and src[at] = ']' then
                at += 1
                exit
            else
                fail("',' or ']' is expected here")
                return 0
            end if
        end while
        depth -= 1
        return {JSON_ARRAY, elements}
    elsif c = '"' then
        at += 1
        return parse_string()
    elsif c = '-' or (c >= '0' and c <= '9') then
        return parse_number()
    elsif c = 't' and at + 3 <= n then
        if equal(src[at..at + 3], "true") then
            at += 4
            return JSON_TRUE
        end if
    elsif c = 'f' and at + 4 <= n then
        if equal(src[at..at + 4], "false") then
            at += 5
            return JSON_FALSE
        end if
    elsif c = 'n' and at + 3 <= n then
        if equal(src[at..at + 3], "null") then
            at += 4
            return JSON_NULL
        end if
    end if
    fail("a value is expected here")
    return 0
end function

-- The value a JSON text holds (the program's text: use json_read for a
-- file, or utf8_decode for UTF-8 bytes). A wrong text gives
-- {JSON_ERROR, message}, the message naming the line and column.
global function json_parse(flat_text s)
    object v
    src = s
    n = length(s)
    at = 1
    depth = 0
    made = {}
    failure = ""
    v = parse_value()
    skip_blanks()
    if length(failure) = 0 and at <= n then
        fail("the text goes on after the value")
    end if
    src = {}
    if length(failure) then
        for i = 1 to length(made) do
            forget_order(made[i])
            map_free(made[i])
        end for
        made = {}
        return {JSON_ERROR, failure}
    end if
    made = {}
    return v
end function

global function джсон_разобрать(flat_text s)
    return json_parse(s)
end function

-- The message of a value json_parse gave for a wrong text; "" for any other value.
global function json_error(object x)
    if sequence(x) then
        if length(x) = 2 then
            if equal(x[1], JSON_ERROR) then
                return x[2]
            end if
        end if
    end if
    return ""
end function

global function джсон_ошибка(object x)
    return json_error(x)
end function

-- Releases the maps of every object inside a value.
global procedure json_free(object x)
    sequence values
    if sequence(x) then
        if length(x) = 2 then
            if equal(x[1], JSON_OBJECT) then
                if map(x[2]) then
                    values = map_values(x[2])
                    forget_order(x[2])
                    map_free(x[2])
                    for i = 1 to length(values) do
                        json_free(values[i])
                    end for
                end if
            elsif equal(x[1], JSON_ARRAY) then
                for i = 1 to length(x[2]) do
                    json_free(x[2][i])
                end for
            end if
        end if
    end if
end procedure

global procedure джсон_освободить(object x)
    json_free(x)
end procedure

-- An object of the pairs {{key, value}, ...}.
global function json_object(sequence pairs)
    integer m
    sequence keys
    m = map_new()
    keys = repeat(0, length(pairs))
    for i = 1 to length(pairs) do
        map_put(m, pairs[i][1], pairs[i][2])
        keys[i] = pairs[i][1]
    end for
    remember_order(m, keys)
    return {JSON_OBJECT, m}
end function

global function джсон_объект(sequence pairs)
    return json_object(pairs)
end function

global function json_array(sequence elements)
    return {JSON_ARRAY, elements}
end function

global function джсон_массив(sequence elements)
    return json_array(elements)
end function

-- The writer.
constant HEX = "0123456789abcdef"
sequence escapes  -- the written form of each character below 128
escapes = repeat(0, 128)
for c = 0 to 127 do
    if c < 32 then
        escapes[c + 1] = "\\u00" & HEX[floor(c / 16) + 1] & HEX[remainder(c, 16) + 1]
    else
        escapes[c + 1] = {c}
    end if
end for
escapes['"' + 1] = "\\\""
escapes['\\' + 1] = "\\\\"
escapes['\n' + 1] = "\\n"
escapes['\r' + 1] = "\\r"
escapes['\t' + 1] = "\\t"
escapes[8 + 1] = "\\b"
escapes[12 + 1] = "\\f"

sequence write_failure

function quoted(sequence s)
    sequence out
    integer c
    if not find(1, s < 32) and not find('"', s) and not find('\\', s) then
        return '"' & s & '"'
    end if
    out = "\""
    for i = 1 to length(s) do
        c = s[i]
        if c < 128 and c >= 0 then
            out &= escapes[c + 1]
        else
            out &= c
        end if
    end for
    return out & '"'
end function

function is_string(sequence s)
    object c
    for i = 1 to length(s) do
        c = s[i]
        if not integer(c) then
            return 0
        elsif c < 0 then
            return 0
        elsif c > 255 and (c < UNICODE_BAND or c >= UNICODE_BAND + #110000) then
            return 0
        end if
    end for
    return 1
end function

function number_text(atom x)
    if integer(x) then
        return sprintf("%d", x)
    elsif x != x or (x = x * 2 and x != 0) then
        write_failure = "json_write: a number that JSON cannot hold (inf or nan)"
        return "0"
    end if
    return sprint(x)
end function

-- The keys of an object in order, and its values in the same order.
sequence keys_in_order, values_in_order

constant MISSING = {-1000099}  -- no value a map holds

procedure sort_members(sequence keys, sequence values)
    sequence pairs
    object k, v
    integer j
    if length(keys) > 12 then
        pairs = repeat(0, length(keys))
        for i = 1 to length(keys) do
            pairs[i] = {keys[i], values[i]}
        end for
        pairs = sort(pairs)
        for i = 1 to length(keys) do
            keys[i] = pairs[i][1]
            values[i] = pairs[i][2]
        end for
    else
        -- few keys: an insertion sort, without the general sort's calls
        for i = 2 to length(keys) do
            k = keys[i]
            v = values[i]
            j = i - 1
            while j >= 1 do
                if compare(keys[j], k) <= 0 then
                    exit
                end if
                keys[j + 1] = keys[j]
                values[j + 1] = values[j]
                j -= 1
            end while
            keys[j + 1] = k
            values[j + 1] = v
        end for
    end if
    keys_in_order = keys
    values_in_order = values
end procedure

-- The keys of object m in the order it was given (keys added since then
-- after them, sorted), or sorted when no order is known.
procedure order_members(integer m)
    sequence keys, values, all, extra, extra_values
    object order, v
    integer count
    order = 0
    if m <= length(key_orders) then
        order = key_orders[m]
    end if
    if atom(order) then
        sort_members(map_keys(m), map_values(m))
        return
    end if
    keys = repeat(0, length(order))
    values = keys
    count = 0
    for i = 1 to length(order) do
        v = map_get(m, order[i], MISSING)
        if not equal(v, MISSING) then
            count += 1
            keys[count] = order[i]
            values[count] = v
        end if
    end for
    keys = keys[1..count]
    values = values[1..count]
    if count < map_size(m) then
        all = map_keys(m)
        extra = {}
        extra_values = {}
        for i = 1 to length(all) do
            if not find(all[i], keys) then
                extra = append(extra, all[i])
                extra_values = append(extra_values, map_get(m, all[i], 0))
            end if
        end for
        sort_members(extra, extra_values)
        keys &= keys_in_order
        values &= values_in_order
    end if
    keys_in_order = keys
    values_in_order = values
end procedure

function write_value(object x, integer indent, integer level)
    sequence out, keys, values, pad, inner
    integer m
    if atom(x) then
        return number_text(x)
    elsif length(x) = 2 then
        if equal(x[1], JSON_OBJECT) then
            m = x[2]
            if not map(m) then
                write_failure = "json_write: an object whose map is not in use"
                return ""
            end if
            order_members(m)
            keys = keys_in_order
            values = values_in_order
            if length(keys) = 0 then
                return "{}"
            end if
            if indent then
                pad = "\n" & repeat(' ', indent * (level + 1))
                inner = ": "
            else
                pad = ""
                inner = ":"
            end if
            out = "{"
            for i = 1 to length(keys) do
                if atom(keys[i]) then
                    write_failure = "json_write: a key that is not a string"
                    return ""
                elsif not is_string(keys[i]) then
                    write_failure = "json_write: a key that is not a string"
                    return ""
                end if
                if i > 1 then
                    out &= ','
                end if
                out &= pad & quoted(keys[i]) & inner & write_value(values[i], indent, level + 1)
            end for
            if indent then
                out &= "\n" & repeat(' ', indent * level)
            end if
            return out & '}'
        elsif equal(x[1], JSON_ARRAY) then
            if not sequence(x[2]) then
                write_failure = "json_write: an array whose elements are not a sequence"
                return ""
            end if
            if length(x[2]) = 0 then
                return "[]"
            end if
            if indent then
                pad = "\n" & repeat(' ', indent * (level + 1))
            else
                pad = ""
            end if
            out = "["
            for i = 1 to length(x[2]) do
                if i > 1 then
                    out &= ','
                end if
                out &= pad & write_value(x[2][i], indent, level + 1)
            end for
            if indent then
                out &= "\n" & repeat(' ', indent * level)
            end if
            return out & ']'
        end if
    elsif length(x) = 1 then
        if equal(x, JSON_TRUE) then
            return "true"
        elsif equal(x, JSON_FALSE) then
            return "false"
        elsif equal(x, JSON_NULL) then
            return "null"
        end if
    end if
    if is_string(x) then
        return quoted(x)
    end if
    write_failure = "json_write: not a JSON value: " & sprint(x)
    if length(write_failure) > 200 then
        write_failure = write_failure[1..200] & "..."
    end if
    return ""
end function

function write_top(object x, integer indent)
    sequence out
    write_failure = ""
    out = write_value(x, indent, 0)
    if length(write_failure) then
        machine_proc(84, write_failure)
    end if
    return out
end function

-- The JSON text of a value, on one line: an object's keys in the order
-- the text or json_object gave them, keys added since after them in sorted
-- order (all sorted for an object made with map_new).
global function json_write(object x)
    return write_top(x, 0)
end function

global function джсон_записать(object x)
    return write_top(x, 0)
end function

-- The same, an element or member a line, indented by two blanks a level.
global function json_write_indented(object x)
    return write_top(x, 2)
end function

global function джсон_записать_с_отступами(object x)
    return write_top(x, 2)
end function

-- The value of a JSON file (UTF-8, a byte-order mark allowed), or
-- {JSON_ERROR, message}.
global function json_read(sequence name)
    object bytes
    bytes = read_file(name)
    if atom(bytes) then
        return {JSON_ERROR, "cannot read " & name}
    end if
    return json_parse(text_of_bytes(bytes))
end function

global function джсон_прочесть(sequence name)
    return json_read(name)
end function

-- Writes a value into a file as indented JSON in UTF-8; 1, or -1 when the
-- file does not open.
global function json_save(sequence name, object x)
    return write_file(name, utf8_encode(json_write_indented(x) & "\n"))
end function

global function джсон_сохранить(sequence name, object x)
    return json_save(name, x)
end function
