-- A value as text that shows its strings as strings: "Ёж" rather than
-- {240,166}, for messages, logs and looking at nested data.

include values.e

function shown(integer c)
    -- a character repr writes as itself inside quotes
    if c >= 32 and c <= 126 then
        return 1
    elsif c >= 128 and c <= 254 then
        return 1
    end if
    return c >= #1000000 and c < #1110000
end function

function is_string(sequence s)
    object c
    if length(s) = 0 then
        return 0
    end if
    for i = 1 to length(s) do
        c = s[i]
        if not integer(c) then
            return 0
        elsif not shown(c) and c != '\n' and c != '\t' and c != '\r' then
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

-- x in brace notation on one line, numbers as sprint writes them and every
-- non-empty sequence of printable characters (Cyrillic and the characters
-- CP866 lacks included; line ends and tabs as \n \t \r) in double quotes
-- with the escapes of a literal, so that value(repr(x)) gives x back.
global function repr(object x)
    sequence out
    if atom(x) then
        return sprint(x)
    elsif is_string(x) then
        return quoted(x)
    end if
    out = "{"
    for i = 1 to length(x) do
        if i > 1 then
            out &= ','
        end if
        out &= repr(x[i])
    end for
    return out & '}'
end function

global function представление(object x)
    return repr(x)
end function
