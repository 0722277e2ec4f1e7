-- Text at the C edges: the program's text (CP866 letters, one byte a
-- letter, and the bands of characters CP866 lacks) to UTF-8 bytes and back,
-- and a character's Unicode code point.

-- A character CP866 lacks is UNICODE_BAND + its code point; a byte that is
-- not UTF-8 is BYTE_BAND + the byte, so that it goes back out as that byte.
global constant UNICODE_BAND = #1000000, BYTE_BAND = #1200000
global constant ПОЛОСА_ЮНИКОДА = UNICODE_BAND, ПОЛОСА_БАЙТОВ = BYTE_BAND

constant UNICODE_END = UNICODE_BAND + #110000, BYTE_END = BYTE_BAND + #100

-- The code points of the CP866 characters 128 to 255.
constant CP866_UPPER_HALF = {
    #410, #411, #412, #413, #414, #415, #416, #417,
    #418, #419, #41A, #41B, #41C, #41D, #41E, #41F,
    #420, #421, #422, #423, #424, #425, #426, #427,
    #428, #429, #42A, #42B, #42C, #42D, #42E, #42F,
    #430, #431, #432, #433, #434, #435, #436, #437,
    #438, #439, #43A, #43B, #43C, #43D, #43E, #43F,
    #2591, #2592, #2593, #2502, #2524, #2561, #2562, #2556,
    #2555, #2563, #2551, #2557, #255D, #255C, #255B, #2510,
    #2514, #2534, #252C, #251C, #2500, #253C, #255E, #255F,
    #255A, #2554, #2569, #2566, #2560, #2550, #256C, #2567,
    #2568, #2564, #2565, #2559, #2558, #2552, #2553, #256B,
    #256A, #2518, #250C, #2588, #2584, #258C, #2590, #2580,
    #440, #441, #442, #443, #444, #445, #446, #447,
    #448, #449, #44A, #44B, #44C, #44D, #44E, #44F,
    #401, #451, #404, #454, #407, #457, #40E, #45E,
    #B0, #2219, #B7, #221A, #2116, #A4, #25A0, #A0}

type code_point(object u)
    if integer(u) then
        return u >= 0 and u < #110000
    end if
    return 0
end type

type text_char(object c)
    -- one character of the program's text: a byte, a band character or band byte
    if integer(c) then
        if c >= 0 and c <= 255 then
            return 1
        elsif c >= UNICODE_BAND and c < UNICODE_END then
            return 1
        end if
        return c >= BYTE_BAND and c < BYTE_END
    end if
    return 0
end type

type text(object s)
    -- a flat sequence of characters of the program's text
    if sequence(s) then
        for i = 1 to length(s) do
            if not text_char(s[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

type byte_text(object s)
    if sequence(s) then
        for i = 1 to length(s) do
            if not integer(s[i]) then
                return 0
            elsif s[i] < 0 or s[i] > 255 then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

-- The UTF-8 bytes of one code point.
function encode_point(integer u)
    if u < #80 then
        return {u}
    elsif u < #800 then
        return {#C0 + floor(u / #40), #80 + and_bits(u, #3F)}
    elsif u < #10000 then
        return {#E0 + floor(u / #1000), #80 + and_bits(floor(u / #40), #3F), #80 + and_bits(u, #3F)}
    end if
    return {#F0 + floor(u / #40000), #80 + and_bits(floor(u / #1000), #3F),
            #80 + and_bits(floor(u / #40), #3F), #80 + and_bits(u, #3F)}
end function

sequence encoded_upper_half  -- the UTF-8 bytes of CP866 128 to 255
encoded_upper_half = repeat(0, 128)
for i = 1 to 128 do
    encoded_upper_half[i] = encode_point(CP866_UPPER_HALF[i])
end for

-- The code point of a character of the program's text (a band byte has none: -1).
global function unicode_of(text_char c)
    if c < 128 then
        return c
    elsif c <= 255 then
        return CP866_UPPER_HALF[c - 127]
    elsif c < UNICODE_END then
        return c - UNICODE_BAND
    end if
    return -1
end function

global function юникод_знака(text_char c)
    return unicode_of(c)
end function

-- The character of the program's text for a code point: its CP866 byte
-- when CP866 has it, else UNICODE_BAND + the code point.
global function char_of_unicode(code_point u)
    integer i
    if u < 128 then
        return u
    elsif u >= #410 and u <= #43F then
        return u - #410 + 128
    elsif u >= #440 and u <= #44F then
        return u - #440 + 224
    end if
    i = find(u, CP866_UPPER_HALF)
    if i then
        return i + 127
    end if
    return UNICODE_BAND + u
end function

global function знак_юникода(code_point u)
    return char_of_unicode(u)
end function

-- The UTF-8 bytes of a text: a CP866 letter becomes its character, a band
-- character its code point, a band byte that very byte.
global function utf8_encode(text s)
    sequence out
    integer c
    if not find(1, s > 127) then
        return s
    end if
    out = {}
    for i = 1 to length(s) do
        c = s[i]
        if c < 128 then
            out &= c
        elsif c <= 255 then
            out &= encoded_upper_half[c - 127]
        elsif c < UNICODE_END then
            out &= encode_point(c - UNICODE_BAND)
        else
            out &= c - BYTE_BAND
        end if
    end for
    return out
end function

global function в_утф8(text s)
    return utf8_encode(s)
end function

-- The text that UTF-8 bytes hold: each character as char_of_unicode gives
-- it; a byte that does not begin or continue a well-formed character (an
-- overlong form, a surrogate, beyond #10FFFF) becomes BYTE_BAND + the byte.
global function utf8_decode(byte_text bytes)
    sequence out
    integer b, n, u, need, low, k
    n = length(bytes)
    if not find(1, bytes > 127) then
        return bytes
    end if
    out = repeat(0, n)
    k = 0
    b = 1
    while b <= n do
        u = bytes[b]
        need = 0
        if u >= #C2 and u <= #DF then
            need = 1
            u -= #C0
            low = #80
        elsif u >= #E0 and u <= #EF then
            need = 2
            u -= #E0
            low = #800
        elsif u >= #F0 and u <= #F4 then
            need = 3
            u -= #F0
            low = #10000
        end if
        if need and b + need <= n then
            for j = 1 to need do
                if bytes[b + j] < #80 or bytes[b + j] > #BF then
                    need = 0
                    exit
                end if
                u = u * #40 + bytes[b + j] - #80
            end for
            if need then
                if u < low or u > #10FFFF or (u >= #D800 and u <= #DFFF) then
                    need = 0
                end if
            end if
        else
            need = 0
        end if
        k += 1
        if need then
            out[k] = char_of_unicode(u)
            b += need + 1
        elsif bytes[b] < 128 then
            out[k] = bytes[b]
            b += 1
        else
            out[k] = BYTE_BAND + bytes[b]
            b += 1
        end if
    end while
    return out[1..k]
end function

global function из_утф8(byte_text bytes)
    return utf8_decode(bytes)
end function

-- The bytes a name or an argument goes to the system as, as the built-ins
-- (open, dir, getenv, system) give them: in a UTF-8 program
-- every character as UTF-8 and a band byte as that byte; in a CP866
-- program the bytes as they are, a band byte as that byte and a character
-- CP866 lacks as '?', which is all a CP866 edge can write.
constant system_is_utf8 = machine_func(83, {})

global function to_system(text s)
    integer c
    if system_is_utf8 then
        return utf8_encode(s)
    elsif not find(1, s > 255) then
        return s
    end if
    for i = 1 to length(s) do
        c = s[i]
        if c >= BYTE_BAND then
            s[i] = c - BYTE_BAND
        elsif c > 255 then
            s[i] = '?'
        end if
    end for
    return s
end function

global function в_систему(text s)
    return to_system(s)
end function

-- The text of bytes that come from the system (names, output of commands):
-- decoded in a UTF-8 program (a byte that is not UTF-8 becomes BYTE_BAND +
-- the byte), kept as bytes in a CP866 program.
global function from_system(byte_text bytes)
    if system_is_utf8 then
        return utf8_decode(bytes)
    end if
    return bytes
end function

global function из_системы(byte_text bytes)
    return from_system(bytes)
end function

-- The text that the bytes of a file hold: decoded when they are UTF-8 (a
-- byte-order mark is dropped) and hold a character beyond ASCII; as they
-- are (CP866 bytes) when any byte is not UTF-8.
global function text_of_bytes(byte_text bytes)
    sequence decoded
    if length(bytes) >= 3 then
        if equal(bytes[1..3], {#EF, #BB, #BF}) then
            bytes = bytes[4..$]
        end if
    end if
    decoded = utf8_decode(bytes)
    if find(1, decoded >= BYTE_BAND) then
        return bytes
    end if
    return decoded
end function

global function текст_из_байтов(byte_text bytes)
    return text_of_bytes(bytes)
end function
