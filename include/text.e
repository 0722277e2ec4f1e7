-- Text: upper and lower case (Latin and Cyrillic CP866), trim, split, join,
-- wildcard matching and pretty_print.

-- Case tables indexed by byte + 1: CP866 has А-П at 128-143, Р-Я at
-- 144-159, а-п at 160-175, р-я at 224-239, and the pairs Ё ё, Є є, Ї ї, Ў ў
-- at 240-247.
sequence to_upper, to_lower
to_upper = repeat(0, 256)
for c = 0 to 255 do
    to_upper[c + 1] = c
end for
to_lower = to_upper
for c = 'a' to 'z' do
    to_upper[c + 1] = c - 32
    to_lower[c - 32 + 1] = c
end for
for c = 160 to 175 do
    to_upper[c + 1] = c - 32
    to_lower[c - 32 + 1] = c
end for
for c = 224 to 239 do
    to_upper[c + 1] = c - 80
    to_lower[c - 80 + 1] = c
end for
for c = 241 to 247 by 2 do
    to_upper[c + 1] = c - 1
    to_lower[c - 1 + 1] = c
end for

-- x with every byte mapped through table (atoms, sequences at any depth).
function map_case(object x, sequence table)
    object c
    if atom(x) then
        if integer(x) and x >= 0 and x <= 255 then
            return table[x + 1]
        end if
        return x
    end if
    for i = 1 to length(x) do
        c = x[i]
        if integer(c) and c >= 0 and c <= 255 then
            x[i] = table[c + 1]
        elsif sequence(c) then
            x[i] = map_case(c, table)
        end if
    end for
    return x
end function

-- x with its lower-case letters (Latin and Cyrillic) in upper case.
global function upper(object x)
    return map_case(x, to_upper)
end function

global function прописные(object x)
    return map_case(x, to_upper)
end function

-- x with its upper-case letters (Latin and Cyrillic) in lower case.
global function lower(object x)
    return map_case(x, to_lower)
end function

global function строчные(object x)
    return map_case(x, to_lower)
end function

constant BLANKS = " \t\r\n"

-- text without the blanks, tabs and line ends at either end.
global function trim(sequence text)
    integer first, last
    first = 1
    last = length(text)
    while first <= last and find(text[first], BLANKS) do
        first += 1
    end while
    while last >= first and find(text[last], BLANKS) do
        last -= 1
    end while
    return text[first..last]
end function

global function обрезать(sequence text)
    return trim(text)
end function

type delimiter(object d)
    if sequence(d) then
        return length(d) > 0
    end if
    return 1
end type

-- The pieces of text between the delimiters (an element, or a non-empty
-- run of elements); n delimiters give n + 1 pieces, empty ones included.
global function split(sequence text, delimiter d)
    sequence pieces
    integer from, at, n
    if atom(d) then
        d = {d}
    end if
    n = length(d)
    pieces = {}
    from = 1
    while 1 do
        if n = 1 then
            at = find_from(d[1], text, from)
        else
            at = match_from(d, text, from)
        end if
        if at = 0 then
            exit
        end if
        pieces = append(pieces, text[from..at - 1])
        from = at + n
    end while
    return append(pieces, text[from..length(text)])
end function

global function разбить(sequence text, delimiter d)
    return split(text, d)
end function

-- The pieces one after another with d (an element or a run) between them.
global function join(sequence pieces, object d)
    sequence text
    if length(pieces) = 0 then
        return {}
    end if
    if atom(d) then
        d = {d}
    end if
    text = pieces[1]
    for i = 2 to length(pieces) do
        text &= d & pieces[i]
    end for
    return text
end function

global function соединить(sequence pieces, object d)
    return join(pieces, d)
end function

-- Whether text matches pattern, where '?' stands for any one element and
-- '*' for any run of elements (the empty run too); case counts.
function wild(sequence pattern, sequence text)
    integer p, t, star_p, star_t
    object c
    p = 1
    t = 1
    star_p = 0
    star_t = 0
    while t <= length(text) do
        if p <= length(pattern) then
            c = pattern[p]
        else
            c = -1
        end if
        if equal(c, '*') then
            star_p = p
            star_t = t
            p += 1
        elsif p <= length(pattern) and (equal(c, '?') or equal(c, text[t])) then
            p += 1
            t += 1
        elsif star_p then
            -- let the last star take one element more
            p = star_p + 1
            star_t += 1
            t = star_t
        else
            return 0
        end if
    end while
    while p <= length(pattern) and equal(pattern[p], '*') do
        p += 1
    end while
    return p > length(pattern)
end function

global function wildcard_match(sequence pattern, sequence text)
    return wild(pattern, text)
end function

global function сопоставить_по_маске(sequence pattern, sequence text)
    return wild(pattern, text)
end function

-- Whether a file name matches a pattern as the shell matches it: as
-- wildcard_match, except that a name starting with '.' needs a pattern
-- that starts with '.'.
global function wildcard_file(sequence pattern, sequence name)
    if length(name) and name[1] = '.' and not (length(pattern) and pattern[1] = '.') then
        return 0
    end if
    return wild(pattern, name)
end function

global function сопоставить_имя_файла(sequence pattern, sequence name)
    return wildcard_file(pattern, name)
end function

-- pretty_print's options, in order; a shorter sequence keeps the defaults
-- of the rest.
constant
    SHOW_TEXT = 1,      -- 0 numbers only, 1 a character after each printable
                        -- number, 2 printable sequences as "text", 3 the same
                        -- with Cyrillic and every other letter as text too
    INDENT = 2,         -- columns per level
    START = 3,          -- column of the first line
    WIDTH = 4,          -- the last column a line may reach
    INT_FORMAT = 5,     -- printf format of integers
    FLOAT_FORMAT = 6    -- printf format of doubles
constant DEFAULTS = {2, 2, 1, 78, "%d", "%.10g"}

sequence pp_options

function printable(object c)
    if integer(c) then
        if c >= 32 and c <= 126 then
            return c != '"' and c != '\\'
        elsif pp_options[SHOW_TEXT] = 3 then
            -- CP866's upper half, and the characters it lacks (#1000000 + code point)
            return (c >= 128 and c <= 255) or (c >= #1000000 and c < #1110000)
        end if
    end if
    return 0
end function

function is_text(sequence s)
    if length(s) = 0 then
        return 0
    end if
    for i = 1 to length(s) do
        if not printable(s[i]) and not find(s[i], "\n\t\r\"\\") then
            return 0
        end if
    end for
    return 1
end function

function quoted(sequence s)
    sequence q
    integer c
    q = "\""
    for i = 1 to length(s) do
        c = s[i]
        if c = '\n' then
            q &= "\\n"
        elsif c = '\t' then
            q &= "\\t"
        elsif c = '\r' then
            q &= "\\r"
        elsif c = '"' or c = '\\' then
            q &= '\\' & c
        else
            q &= c
        end if
    end for
    return q & '"'
end function

-- The one-line text of an object, built in flat_text. It stops as soon as
-- the text is longer than flat_limit: pp only asks whether x fits, and a
-- deep object would otherwise be written out whole at every level.
sequence flat_text
integer flat_limit

procedure flat_into(object x)
    if integer(x) then
        flat_text &= sprintf(pp_options[INT_FORMAT], x)
        if pp_options[SHOW_TEXT] = 1 and printable(x) then
            flat_text &= '\'' & x & '\''
        end if
    elsif atom(x) then
        flat_text &= sprintf(pp_options[FLOAT_FORMAT], x)
    elsif pp_options[SHOW_TEXT] >= 2 and is_text(x) then
        flat_text &= quoted(x)
    else
        flat_text &= '{'
        for i = 1 to length(x) do
            if length(flat_text) > flat_limit then
                return
            end if
            flat_into(x[i])
            if i < length(x) then
                flat_text &= ','
            end if
        end for
        flat_text &= '}'
    end if
end procedure

-- x on one line when that takes at most limit columns; otherwise a longer
-- beginning of it.
function flat(object x, integer limit)
    sequence s
    flat_text = ""
    flat_limit = limit
    flat_into(x)
    s = flat_text
    flat_text = ""
    return s
end function

-- x at column column, nested level deep: on one line when it fits, else
-- one element a line.
procedure pp(integer file, object x, integer column, integer level)
    sequence s, margin
    s = flat(x, pp_options[WIDTH] - column + 1)
    if atom(x) or column + length(s) - 1 <= pp_options[WIDTH] or length(x) = 0 then
        puts(file, s)
        return
    elsif pp_options[SHOW_TEXT] >= 2 and is_text(x) then
        puts(file, quoted(x))
        return
    end if
    margin = repeat(' ', pp_options[START] - 1 + (level + 1) * pp_options[INDENT])
    puts(file, "{\n")
    for i = 1 to length(x) do
        puts(file, margin)
        pp(file, x[i], length(margin) + 1, level + 1)
        if i < length(x) then
            puts(file, ",")
        end if
        puts(file, "\n")
    end for
    puts(file, repeat(' ', pp_options[START] - 1 + level * pp_options[INDENT]) & "}")
end procedure

function is_format(object f)
    -- a printf format: a flat text
    if sequence(f) then
        for i = 1 to length(f) do
            if not integer(f[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end function

type print_options(object options)
    -- the leading options of DEFAULTS, each of its kind
    object o
    if atom(options) or length(options) > length(DEFAULTS) then
        return 0
    end if
    for i = 1 to length(options) do
        o = options[i]
        if i >= INT_FORMAT then
            if not is_format(o) then
                return 0
            end if
        elsif not integer(o) then
            return 0
        elsif i = SHOW_TEXT and (o < 0 or o > 3) then
            return 0
        elsif i = INDENT and o < 0 then
            return 0
        elsif i = START and o < 1 then
            return 0
        end if
    end for
    return 1
end type

-- Writes x to a file in brace notation, indented to show its structure;
-- options (see the constants above) may be {} for the defaults.
global procedure pretty_print(integer file, object x, print_options options)
    pp_options = DEFAULTS
    pp_options[1..length(options)] = options
    puts(file, repeat(' ', pp_options[START] - 1))
    pp(file, x, pp_options[START], 0)
    puts(file, "\n")
end procedure

global procedure печатать_красиво(integer file, object x, print_options options)
    pretty_print(file, x, options)
end procedure
