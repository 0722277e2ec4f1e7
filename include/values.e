-- Reading values: value, get, prompt_string, prompt_number and to_number;
-- writing them back: sprint.
--
-- value and get read the language's own notation: integers, doubles with
-- exponents, # hexadecimal, strings and characters with their escapes,
-- nested {...}, with blanks and -- comments between. Their doubles are the
-- nearest to the decimal text, as literals in source are, so
-- value(sprint(x)) gives back x.

include dll.e
include memory.e

global constant GET_SUCCESS = 0, GET_EOF = -1, GET_FAIL = 1
global constant ЧТЕНИЕ_УСПЕШНО = GET_SUCCESS, ЧТЕНИЕ_КОНЕЦ_ФАЙЛА = GET_EOF, ЧТЕНИЕ_ОШИБКА = GET_FAIL

constant NO_CHAR = -2  -- an empty push-back cell
constant BLANKS = " \t\r\n"

-- The reader's state: text being read (from_file -1) or a file number.
sequence src
object pos, src_len, ch, pending, from_file
src = ""
pending = NO_CHAR

-- what get() read past the last object of each file (numbers 0 to 39), to
-- give back next time
sequence file_pending
file_pending = repeat(NO_CHAR, 40)

-- Powers of ten that are exact doubles, 10^0 to 10^22.
sequence exact_powers
exact_powers = {1.0}
for i = 1 to 22 do
    exact_powers &= exact_powers[i] * 10
end for

-- strtod of the C library, for the decimal texts the fast way cannot do exactly
integer strtod
atom strtod_text
strtod = -1
constant STRTOD_ROOM = 400  -- bytes: room for the texts of nearly every number

procedure next_char()
    if pending != NO_CHAR then
        ch = pending
        pending = NO_CHAR
    elsif from_file >= 0 then
        ch = getc(from_file)
    else
        pos += 1
        if pos <= src_len then
            ch = src[pos]
        else
            ch = -1
        end if
    end if
end procedure

-- Skips blanks, line ends and -- comments.
procedure skip_space()
    while 1 do
        if ch = ' ' or ch = '\t' or ch = '\n' or ch = '\r' then
            next_char()
        elsif ch = '-' then
            next_char()
            if ch != '-' then
                pending = ch
                ch = '-'
                return
            end if
            while ch != '\n' and ch != -1 do
                next_char()
            end while
        else
            return
        end if
    end while
end procedure

function is_digit(object c)
    return c >= '0' and c <= '9'
end function

-- The double nearest to a decimal text: digits with an optional point, an
-- optional exponent.
function decimal_to_double(sequence text)
    object mantissa, digits, scale, after_point, e, sign, i, c, n, a, x
    mantissa = 0
    digits = 0      -- significant digits
    scale = 0       -- the power of ten the digits are multiplied by
    after_point = 0
    n = length(text)
    i = 1
    while i <= n do
        c = text[i]
        if c = '.' then
            after_point = 1
        elsif c = 'e' or c = 'E' then
            exit
        else
            if digits > 0 or c != '0' then
                digits += 1
                if digits <= 15 then
                    mantissa = mantissa * 10 + c - '0'
                end if
            end if
            scale -= after_point
        end if
        i += 1
    end while
    if i < n then
        i += 1
        sign = 1
        if text[i] = '-' then
            sign = -1
            i += 1
        elsif text[i] = '+' then
            i += 1
        end if
        e = 0
        while i <= n do
            if e < 100000 then
                e = e * 10 + text[i] - '0'
            end if
            i += 1
        end while
        scale += sign * e
    end if
    if digits <= 15 and scale >= -22 and scale <= 22 then
        -- both numbers are exact doubles, so one operation rounds correctly
        if scale >= 0 then
            return mantissa * exact_powers[scale + 1]
        end if
        return mantissa / exact_powers[1 - scale]
    end if
    if strtod = -1 then
        strtod = define_c_func(open_dll("libc.so.6"), "strtod", {C_POINTER, C_POINTER}, C_DOUBLE)
        strtod_text = allocate(STRTOD_ROOM)
    end if
    if length(text) >= STRTOD_ROOM then
        -- the whole text, in a block of its own: cut short, it would lose
        -- digits and its exponent
        a = allocate(length(text) + 1)
        poke(a, text & 0)
        x = c_func(strtod, {a, 0})
        free(a)
        return x
    end if
    poke(strtod_text, text & 0)
    return c_func(strtod, {strtod_text, 0})
end function

-- Reads a number whose first character is ch; {status, number}.
function read_number()
    sequence text
    object negative, v, integral
    negative = 0
    if ch = '-' or ch = '+' then
        negative = ch = '-'
        next_char()
    end if
    if ch = '#' then
        next_char()
        if not ((ch >= '0' and ch <= '9') or (ch >= 'A' and ch <= 'F')) then
            return {GET_FAIL, 0}
        end if
        v = 0
        while 1 do
            if ch >= '0' and ch <= '9' then
                v = v * 16 + ch - '0'
            elsif ch >= 'A' and ch <= 'F' then
                v = v * 16 + ch - 'A' + 10
            else
                exit
            end if
            next_char()
        end while
    else
        text = ""
        integral = 1
        while is_digit(ch) do
            text &= ch
            next_char()
        end while
        if ch = '.' then
            integral = 0
            text &= ch
            next_char()
            if not is_digit(ch) then
                return {GET_FAIL, 0}
            end if
            while is_digit(ch) do
                text &= ch
                next_char()
            end while
        end if
        if length(text) = 0 then
            return {GET_FAIL, 0}
        end if
        if ch = 'e' or ch = 'E' then
            integral = 0
            text &= ch
            next_char()
            if ch = '+' or ch = '-' then
                text &= ch
                next_char()
            end if
            if not is_digit(ch) then
                return {GET_FAIL, 0}
            end if
            while is_digit(ch) do
                text &= ch
                next_char()
            end while
        end if
        if integral and length(text) <= 9 then
            v = 0
            for i = 1 to length(text) do
                v = v * 10 + text[i] - '0'
            end for
        else
            v = decimal_to_double(text)
            if integral and v <= 1073741823 then
                v = floor(v)
            end if
        end if
    end if
    if negative then
        return {GET_SUCCESS, -v}
    end if
    return {GET_SUCCESS, v}
end function

-- The character after a backslash, or -1 for an unknown escape.
function escaped(object c)
    if c = 'n' then
        return '\n'
    elsif c = 't' then
        return '\t'
    elsif c = 'r' then
        return '\r'
    elsif c = '\\' or c = '"' or c = '\'' then
        return c
    end if
    return -1
end function

-- Reads the object starting at ch (blanks already skipped); {status, object}.
function read_object()
    sequence s, text
    object r, c
    if ch = '{' then
        s = {}
        next_char()
        skip_space()
        if ch = '}' then
            next_char()
            return {GET_SUCCESS, s}
        end if
        while 1 do
            r = read_object()
            if r[1] != GET_SUCCESS then
                return {GET_FAIL, 0}
            end if
            s = append(s, r[2])
            skip_space()
            if ch = '}' then
                next_char()
                return {GET_SUCCESS, s}
            elsif ch != ',' then
                return {GET_FAIL, 0}
            end if
            next_char()
            skip_space()
        end while
    elsif ch = '"' then
        text = ""
        while 1 do
            next_char()
            if ch = '"' then
                next_char()
                return {GET_SUCCESS, text}
            elsif ch = '\\' then
                next_char()
                c = escaped(ch)
                if c = -1 then
                    return {GET_FAIL, 0}
                end if
                text &= c
            elsif ch = '\n' or ch = '\r' or ch = -1 then
                return {GET_FAIL, 0}
            else
                text &= ch
            end if
        end while
    elsif ch = '\'' then
        next_char()
        c = ch
        if c = '\\' then
            next_char()
            c = escaped(ch)
        elsif c = '\'' or c = '\n' or c = '\r' then
            c = -1
        end if
        next_char()
        if c = -1 or ch != '\'' then
            return {GET_FAIL, 0}
        end if
        next_char()
        return {GET_SUCCESS, c}
    elsif ch = -1 then
        return {GET_EOF, 0}
    end if
    return read_number()
end function

-- The first object of a text: {GET_SUCCESS, object}, {GET_EOF, 0} when the
-- text holds nothing but blanks and comments, {GET_FAIL, 0} when it is malformed.
function read_first()
    next_char()
    skip_space()
    return read_object()
end function

type flat_text(object text)
    -- a sequence of characters (atoms)
    if sequence(text) then
        for i = 1 to length(text) do
            if sequence(text[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

-- The object written in text, as {status, object}.
global function value(flat_text text)
    from_file = -1
    src = text
    src_len = length(text)
    pos = 0
    pending = NO_CHAR
    return read_first()
end function

global function значение(flat_text text)
    return value(text)
end function

type file_number(object fn)
    if integer(fn) then
        return fn >= 0 and fn < length(file_pending)
    end if
    return 0
end type

-- The next object of an open file, as {status, object}.
global function get(file_number file)
    object r
    from_file = file
    pending = file_pending[file + 1]
    r = read_first()
    file_pending[file + 1] = ch
    if ch = -1 then
        file_pending[file + 1] = NO_CHAR
    end if
    pending = NO_CHAR
    return r
end function

global function получить_объект(integer file)
    return get(file)
end function

-- Shows prompt and reads a line from the keyboard (standard input), without its line end.
global function prompt_string(sequence prompt)
    object line
    puts(1, prompt)
    line = gets(0)
    if atom(line) then
        return ""
    end if
    while length(line) and (line[$] = '\n' or line[$] = '\r') do
        line = line[1..$ - 1]
    end while
    return line
end function

global function запросить_строку(sequence prompt)
    return prompt_string(prompt)
end function

type number_range(object r)
    if sequence(r) then
        if length(r) = 0 then
            return 1
        elsif length(r) = 2 then
            return atom(r[1]) and atom(r[2])
        end if
    end if
    return 0
end type

-- Shows prompt until the user types a number within range ({low, high}, or {} for any).
global function prompt_number(sequence prompt, number_range range)
    object line, r
    while 1 do
        puts(1, prompt)
        line = gets(0)
        if atom(line) then
            puts(2, "prompt_number: the input ended\n")
            abort(1)
        end if
        r = value(line)
        if r[1] = GET_SUCCESS and atom(r[2]) then
            if length(range) = 0 then
                return r[2]
            elsif r[2] >= range[1] and r[2] <= range[2] then
                return r[2]
            end if
            printf(1, "A number from %g to %g is expected here - try again\n", range)
        else
            puts(1, "A number is expected here - try again\n")
        end if
    end while
end function

global function запросить_число(sequence prompt, number_range range)
    return prompt_number(prompt, range)
end function

-- The number written in text, blanks around it allowed, with nothing else:
-- {GET_SUCCESS, number} or {GET_FAIL, 0}. It is read as value reads a
-- number, which gives what the same literal gives in source.
global function to_number(flat_text text)
    object r
    from_file = -1
    src = text
    src_len = length(text)
    pos = 0
    pending = NO_CHAR
    next_char()
    while find(ch, BLANKS) do
        next_char()
    end while
    r = read_number()
    while find(ch, BLANKS) do
        next_char()
    end while
    if ch != -1 then
        return {GET_FAIL, 0}
    end if
    return r
end function

global function в_число(flat_text text)
    return to_number(text)
end function

-- Text for a double that value() reads back as the same double.
function double_text(atom x)
    sequence text
    if x < 0 then
        return '-' & double_text(-x)
    end if
    text = sprintf("%.15g", x)
    if find('n', text) then
        return text  -- inf and nan have no notation
    end if
    if decimal_to_double(text) = x then
        return text
    end if
    return sprintf("%.17g", x)
end function

-- The text sprint is building: each part is appended to it, so that a deep
-- object is not copied once a level.
sequence printed

procedure print_into(object x)
    object e
    if integer(x) then
        printed &= sprintf("%d", x)
    elsif atom(x) then
        printed &= double_text(x)
    else
        printed &= '{'
        for i = 1 to length(x) do
            e = x[i]
            if integer(e) then
                printed &= sprintf("%d", e)  -- the common case, without a call
            else
                print_into(e)
            end if
            if i < length(x) then
                printed &= ','
            end if
        end for
        printed &= '}'
    end if
end procedure

-- An object as print shows it, except that doubles keep every digit they need.
global function sprint(object x)
    sequence s
    printed = ""
    print_into(x)
    s = printed
    printed = ""
    return s
end function

global function печатать_в_текст(object x)
    return sprint(x)
end function
