-- CSV: rows of fields separated by a chosen character, a field in double
-- quotes holding separators, line breaks and doubled quotes; a header row
-- to maps; numbers written with a decimal point or a decimal comma.

include map.e
include file.e
include values.e
include utf8.e

type separator(object c)
    if integer(c) then
        return c != '"' and c != '\n' and c != '\r' and c >= 0
    end if
    return 0
end type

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

type rows_of_fields(object rows)
    if sequence(rows) then
        for i = 1 to length(rows) do
            if atom(rows[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

-- The rows of a CSV text, each a sequence of field texts. A line break is
-- "\n" or "\r\n"; an empty line is a row of one empty field; the last line
-- needs no line break.
global function csv_parse(flat_text s, separator sep)
    sequence rows, row, field
    integer i, n, c, q
    rows = {}
    row = {}
    field = {}
    n = length(s)
    i = 1
    if n = 0 then
        return {}
    end if
    while i <= n do
        c = s[i]
        if c = '"' and length(field) = 0 then
            -- a quoted field runs to the quote that is not doubled
            i += 1
            while 1 do
                q = find_from('"', s, i)
                if q = 0 then
                    field &= s[i..n]
                    i = n + 1
                    exit
                end if
                field &= s[i..q - 1]
                if q < n and s[q + 1] = '"' then
                    field &= '"'
                    i = q + 2
                else
                    i = q + 1
                    exit
                end if
            end while
        elsif c = sep then
            row = append(row, field)
            field = {}
            i += 1
        elsif c = '\n' or c = '\r' then
            rows = append(rows, append(row, field))
            row = {}
            field = {}
            if c = '\r' and i < n and s[i + 1] = '\n' then
                i += 1
            end if
            i += 1
        else
            q = i
            while q <= n do
                c = s[q]
                if c = sep or c = '\n' or c = '\r' then
                    exit
                end if
                q += 1
            end while
            field &= s[i..q - 1]
            i = q
        end if
    end while
    c = s[n]
    if c != '\n' and c != '\r' then
        rows = append(rows, append(row, field))
    end if
    return rows
end function

global function цсв_разобрать(flat_text s, separator sep)
    return csv_parse(s, sep)
end function

-- The rows of a CSV file (UTF-8, with or without a byte-order mark, or
-- CP866), or -1 when it does not open.
global function csv_read(sequence name, separator sep)
    object bytes
    bytes = read_file(name)
    if atom(bytes) then
        return -1
    end if
    return csv_parse(text_of_bytes(bytes), sep)
end function

global function цсв_прочесть(sequence name, separator sep)
    return csv_read(name, sep)
end function

-- A number in a field: blanks (also no-break ones) anywhere are dropped
-- and a decimal comma is read as a point. {GET_SUCCESS, n}, or
-- {GET_FAIL, 0} when the field is not a number.
global function csv_number(flat_text field)
    sequence s
    integer c
    s = {}
    for i = 1 to length(field) do
        c = field[i]
        if c = ',' then
            s &= '.'
        elsif c != ' ' and c != 255 and c != '\t' and c != UNICODE_BAND + #202F then
            s &= c
        end if
    end for
    if length(s) = 0 then
        return {GET_FAIL, 0}
    end if
    return to_number(s)
end function

global function цсв_число(flat_text field)
    return csv_number(field)
end function

function field_text(object f, integer sep)
    sequence s
    if atom(f) then
        if integer(f) then
            s = sprintf("%d", f)
        else
            s = sprint(f)
        end if
        if sep = ';' then
            for i = 1 to length(s) do
                if s[i] = '.' then
                    s[i] = ','
                end if
            end for
        end if
        return s
    end if
    if find(sep, f) or find('"', f) or find('\n', f) or find('\r', f) then
        s = "\""
        for i = 1 to length(f) do
            if f[i] = '"' then
                s &= "\"\""
            else
                s &= f[i]
            end if
        end for
        return s & '"'
    end if
    return f
end function

-- The CSV text of rows; a field with the separator, a quote or a line break
-- goes in quotes. A number field is written as sprint writes it, with a
-- decimal comma when the separator is ';'. Each row ends with "\n".
global function csv_format(rows_of_fields rows, separator sep)
    sequence out, row
    out = {}
    for r = 1 to length(rows) do
        row = rows[r]
        for f = 1 to length(row) do
            if f > 1 then
                out &= sep
            end if
            out &= field_text(row[f], sep)
        end for
        out &= '\n'
    end for
    return out
end function

global function цсв_записать_в_текст(rows_of_fields rows, separator sep)
    return csv_format(rows, sep)
end function

-- Writes rows into a CSV file in UTF-8; 1, or -1 when it does not open.
global function csv_write(sequence name, rows_of_fields rows, separator sep)
    return write_file(name, utf8_encode(csv_format(rows, sep)))
end function

global function цсв_записать(sequence name, rows_of_fields rows, separator sep)
    return csv_write(name, rows, sep)
end function

-- The rows with the blanks (spaces, tabs, no-break spaces) at either end
-- of every field taken away, as a hand-aligned file needs.
global function csv_trimmed(rows_of_fields rows)
    sequence field
    integer a, b
    for r = 1 to length(rows) do
        for f = 1 to length(rows[r]) do
            field = rows[r][f]
            a = 1
            b = length(field)
            while a <= b and find(field[a], {32, 9, 255}) do
                a += 1
            end while
            while b >= a and find(field[b], {32, 9, 255}) do
                b -= 1
            end while
            rows[r][f] = field[a..b]
        end for
    end for
    return rows
end function

global function цсв_обрезать(rows_of_fields rows)
    return csv_trimmed(rows)
end function

-- The rows after the first as maps from the first row's fields (the
-- header, blanks around each name trimmed) to the row's fields; a row
-- shorter than the header has "" for the missing fields. Free each map with
-- map_free.
global function csv_maps(rows_of_fields rows)
    sequence header, maps, row
    integer m, a, b
    if length(rows) = 0 then
        return {}
    end if
    header = rows[1]
    for i = 1 to length(header) do
        a = 1
        b = length(header[i])
        while a <= b and find(header[i][a], " \t") do
            a += 1
        end while
        while b >= a and find(header[i][b], " \t") do
            b -= 1
        end while
        header[i] = header[i][a..b]
    end for
    maps = repeat(0, length(rows) - 1)
    for r = 2 to length(rows) do
        row = rows[r]
        m = map_new()
        for i = 1 to length(header) do
            if i <= length(row) then
                map_put(m, header[i], row[i])
            else
                map_put(m, header[i], "")
            end if
        end for
        maps[r - 1] = m
    end for
    return maps
end function

global function цсв_словари(rows_of_fields rows)
    return csv_maps(rows)
end function
