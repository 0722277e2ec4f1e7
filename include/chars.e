-- Classes of characters, knowing the Cyrillic letters of CP866 (А to я,
-- Ё ё, Є є, Ї ї, Ў ў) and, among the characters CP866 lacks (UNICODE_BAND
-- + code point), the Latin, Greek and Cyrillic letters of Unicode's first
-- blocks. Each takes any object and gives 1 or 0 (a sequence is no character).

include utf8.e

function band_letter(integer u)
    -- Latin-1 and Latin Extended A and B, Greek, Cyrillic and its supplement
    if u >= #C0 and u <= #24F then
        return u != #D7 and u != #F7
    elsif u >= #386 and u <= #3FF then
        return u != #387
    end if
    return u >= #400 and u <= #52F
end function

global function is_upper(object c)
    integer u
    if not integer(c) then
        return 0
    elsif c >= 'A' and c <= 'Z' then
        return 1
    elsif c >= 128 and c <= 159 then
        return 1
    elsif c >= 240 and c <= 247 then
        return remainder(c, 2) = 0
    elsif c >= UNICODE_BAND and c < UNICODE_BAND + #110000 then
        u = c - UNICODE_BAND
        if u >= #C0 and u <= #DE then
            return u != #D7
        elsif u >= #391 and u <= #3AB then
            return 1
        elsif u >= #400 and u <= #42F then
            return 1
        elsif (u >= #100 and u <= #17F) or (u >= #460 and u <= #52F) then
            return remainder(u, 2) = 0
        end if
    end if
    return 0
end function

global function это_прописная(object c)
    return is_upper(c)
end function

global function is_lower(object c)
    integer u
    if not integer(c) then
        return 0
    elsif c >= 'a' and c <= 'z' then
        return 1
    elsif (c >= 160 and c <= 175) or (c >= 224 and c <= 239) then
        return 1
    elsif c >= 240 and c <= 247 then
        return remainder(c, 2) = 1
    elsif c >= UNICODE_BAND and c < UNICODE_BAND + #110000 then
        u = c - UNICODE_BAND
        if band_letter(u) then
            return not is_upper(c)
        end if
    end if
    return 0
end function

global function это_строчная(object c)
    return is_lower(c)
end function

global function is_letter(object c)
    if not integer(c) then
        return 0
    elsif (c >= 'a' and c <= 'z') or (c >= 'A' and c <= 'Z') then
        return 1
    elsif (c >= 128 and c <= 175) or (c >= 224 and c <= 247) then
        return 1
    elsif c >= UNICODE_BAND and c < UNICODE_BAND + #110000 then
        return band_letter(c - UNICODE_BAND)
    end if
    return 0
end function

global function это_буква(object c)
    return is_letter(c)
end function

-- The digits 0 to 9.
global function is_digit(object c)
    if integer(c) then
        return c >= '0' and c <= '9'
    end if
    return 0
end function

global function это_цифра(object c)
    return is_digit(c)
end function

-- A blank: space, tab, line feed, vertical tab, form feed, carriage
-- return, the no-break space (255) and Unicode's spaces.
global function is_space(object c)
    integer u
    if not integer(c) then
        return 0
    elsif c = ' ' or (c >= 9 and c <= 13) or c = 255 then
        return 1
    elsif c >= UNICODE_BAND and c < UNICODE_BAND + #110000 then
        u = c - UNICODE_BAND
        return (u >= #2000 and u <= #200A) or u = #2028 or u = #2029 or u = #202F
               or u = #205F or u = #3000 or u = #1680 or u = #85
    end if
    return 0
end function

global function это_пробел(object c)
    return is_space(c)
end function

-- Punctuation: the ASCII marks and symbols (!"#$%&'()*+,-./:;<=>?@[\]^_`{|}~),
-- CP866's № (252), and Unicode's general punctuation, the angle quotes, the
-- inverted marks and the section and pilcrow signs.
global function is_punct(object c)
    integer u
    if not integer(c) then
        return 0
    elsif (c >= 33 and c <= 47) or (c >= 58 and c <= 64) or (c >= 91 and c <= 96)
          or (c >= 123 and c <= 126) or c = 252 then
        return 1
    elsif c >= UNICODE_BAND and c < UNICODE_BAND + #110000 then
        u = c - UNICODE_BAND
        return (u >= #2010 and u <= #2027) or (u >= #2030 and u <= #205E) or u = #AB or u = #BB
               or u = #A1 or u = #BF or u = #A7 or u = #B6
    end if
    return 0
end function

global function это_знак_препинания(object c)
    return is_punct(c)
end function
