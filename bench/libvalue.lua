-- The library's value: reading back a literal of about 1 MB (integers,
-- doubles, strings with escapes, characters, nested sequences, blanks),
-- with the reader of include/values.e written in Lua: one character at a
-- time through next_char, a recursive read_object, doubles made from their
-- digits and an exact power of ten.
local seed = 42
local function next_random()
    seed = (seed * 48271) % 2147483647
    return seed % 1000000
end

local src, pos, src_len, ch

local function next_char()
    pos = pos + 1
    if pos <= src_len then ch = src:byte(pos) else ch = -1 end
end

local SPACE, TAB, NL, CR, MINUS = 32, 9, 10, 13, 45
local function skip_space()
    while true do
        if ch == SPACE or ch == TAB or ch == NL or ch == CR then
            next_char()
        elseif ch == MINUS and src:byte(pos + 1) == MINUS then
            while ch ~= NL and ch ~= -1 do next_char() end
        else
            return
        end
    end
end

local exact_powers = {1.0}
for i = 1, 22 do exact_powers[i + 1] = exact_powers[i] * 10 end

local function is_digit(c) return c >= 48 and c <= 57 end

local function decimal_to_double(text)
    local mantissa, digits, scale, after_point = 0, 0, 0, 0
    local n, i = #text, 1
    while i <= n do
        local c = text:byte(i)
        if c == 46 then
            after_point = 1
        elseif c == 101 or c == 69 then
            break
        else
            if digits > 0 or c ~= 48 then
                digits = digits + 1
                if digits <= 15 then mantissa = mantissa * 10 + c - 48 end
            end
            scale = scale - after_point
        end
        i = i + 1
    end
    if i < n then
        i = i + 1
        local sign = 1
        if text:byte(i) == 45 then sign = -1; i = i + 1 elseif text:byte(i) == 43 then i = i + 1 end
        local e = 0
        while i <= n do
            if e < 100000 then e = e * 10 + text:byte(i) - 48 end
            i = i + 1
        end
        scale = scale + sign * e
    end
    if digits <= 15 and scale >= -22 and scale <= 22 then
        if scale >= 0 then return mantissa * exact_powers[scale + 1] end
        return mantissa / exact_powers[1 - scale]
    end
    return tonumber(text)
end

local function read_number()
    local negative = false
    if ch == 45 or ch == 43 then negative = ch == 45; next_char() end
    local text, integral = {}, true
    while ch >= 48 and ch <= 57 do text[#text + 1] = string.char(ch); next_char() end
    if ch == 46 then
        integral = false
        text[#text + 1] = "."
        next_char()
        if not is_digit(ch) then return 1, 0 end
        while is_digit(ch) do text[#text + 1] = string.char(ch); next_char() end
    end
    if #text == 0 then return 1, 0 end
    if ch == 101 or ch == 69 then
        integral = false
        text[#text + 1] = string.char(ch)
        next_char()
        if ch == 43 or ch == 45 then text[#text + 1] = string.char(ch); next_char() end
        if not is_digit(ch) then return 1, 0 end
        while is_digit(ch) do text[#text + 1] = string.char(ch); next_char() end
    end
    local v
    if integral and #text <= 9 then
        v = 0
        for i = 1, #text do v = v * 10 + text[i]:byte() - 48 end
    else
        v = decimal_to_double(table.concat(text))
    end
    if negative then v = -v end
    return 0, v
end

local function escaped(c)
    if c == 110 then return 10 elseif c == 116 then return 9 elseif c == 114 then return 13
    elseif c == 92 or c == 34 or c == 39 then return c end
    return -1
end

local read_object
read_object = function()
    if ch == 123 then
        local s = {}
        next_char()
        skip_space()
        if ch == 125 then next_char() return 0, s end
        while true do
            local status, x = read_object()
            if status ~= 0 then return 1, 0 end
            s[#s + 1] = x
            skip_space()
            if ch == 125 then next_char() return 0, s
            elseif ch ~= 44 then return 1, 0 end
            next_char()
            skip_space()
        end
    elseif ch == 34 then
        local text = {}
        while true do
            next_char()
            if ch == 34 then next_char() return 0, text
            elseif ch == 92 then
                next_char()
                local c = escaped(ch)
                if c == -1 then return 1, 0 end
                text[#text + 1] = c
            elseif ch == 10 or ch == 13 or ch == -1 then return 1, 0
            else text[#text + 1] = ch end
        end
    elseif ch == 39 then
        next_char()
        local c = ch
        if c == 92 then next_char(); c = escaped(ch) elseif c == 39 or c == 10 or c == 13 then c = -1 end
        next_char()
        if c == -1 or ch ~= 39 then return 1, 0 end
        next_char()
        return 0, c
    elseif ch == -1 then
        return -1, 0
    end
    return read_number()
end

local function value(text)
    src, src_len, pos = text, #text, 0
    next_char()
    skip_space()
    return read_object()
end

local parts = {"{"}
local length = 1
while length < 1000000 do
    local piece = string.format("{%d, -%d, %d.25, \"w%d\\n\", {%d, {}}, 'x', %de-3},\n",
                                next_random(), next_random(), next_random(), next_random(),
                                next_random(), next_random())
    parts[#parts + 1] = piece
    length = length + #piece
end
local text = table.concat(parts)
text = text:sub(1, #text - 2) .. "}\n"
local status, result = value(text)
local check = 0
for i = 1, #result do
    local e = result[i]
    check = (check * 31 + e[1] + e[2] + math.floor(e[3]) + #e[4] + e[5][1] + e[6] +
             math.floor(e[7])) % 1000000007
end
print(string.format("%d %d %d %d", status, #text, #result, check))
