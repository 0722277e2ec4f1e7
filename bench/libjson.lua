-- JSON: parsing a document of about 10 MB (objects, arrays, strings with
-- escapes and Cyrillic, integers, doubles, true, null) and writing it back,
-- with a JSON reader and writer written in Lua (a recursive reader over the
-- text, strings cut out with string.find; the writer sorts the keys, as a
-- Lua table keeps no order); a few of its values and the written length
-- are printed.
local parts = {'{"count": 80000, "items": ['}
for i = 1, 80000 do
    parts[#parts + 1] = string.format('{"id": %d, "name": "товар %d", "price": %d.25, "tags": ["a", "б", %d], ',
                                      i, i, (i * 7) % 1000, i % 10)
    parts[#parts + 1] = '"ok": true, "note": null, "q": "say \\"hi\\"\\n\\u0416"},\n'
end
local text = table.concat(parts)
text = text:sub(1, -3) .. "]}"

local NULL, TRUE, FALSE = {}, {}, {}
local src, at
local escapes = {['"'] = '"', ['\\'] = '\\', ['/'] = '/', b = '\b', f = '\f', n = '\n', r = '\r', t = '\t'}

local function utf8_of(u)
    local floor = math.floor
    if u < 0x80 then return string.char(u)
    elseif u < 0x800 then return string.char(0xC0 + floor(u / 64), 0x80 + u % 64)
    elseif u < 0x10000 then return string.char(0xE0 + floor(u / 4096), 0x80 + floor(u / 64) % 64, 0x80 + u % 64)
    end
    return string.char(0xF0 + floor(u / 262144), 0x80 + floor(u / 4096) % 64, 0x80 + floor(u / 64) % 64, 0x80 + u % 64)
end

local function skip()
    at = src:find("[^ \t\r\n]", at) or #src + 1
end

local parse_value

local function parse_string()
    local out = {}
    while true do
        local q = src:find('["\\]', at)
        if not q then error("a string has no closing quote") end
        out[#out + 1] = src:sub(at, q - 1)
        if src:byte(q) == 34 then
            at = q + 1
            return table.concat(out)
        end
        local c = src:sub(q + 1, q + 1)
        if c == "u" then
            local u = tonumber(src:sub(q + 2, q + 5), 16)
            at = q + 6
            if u >= 0xD800 and u <= 0xDBFF then
                local low = tonumber(src:sub(at + 2, at + 5), 16)
                u = 0x10000 + (u - 0xD800) * 0x400 + low - 0xDC00
                at = at + 6
            end
            out[#out + 1] = utf8_of(u)
        else
            out[#out + 1] = escapes[c]
            at = q + 2
        end
    end
end

function parse_value()
    skip()
    local c = src:byte(at)
    if c == 123 then  -- {
        local obj = {}
        at = at + 1
        skip()
        if src:byte(at) == 125 then at = at + 1 return obj end
        while true do
            skip()
            at = at + 1  -- the opening quote
            local key = parse_string()
            skip()
            at = at + 1  -- the colon
            obj[key] = parse_value()
            skip()
            c = src:byte(at)
            at = at + 1
            if c == 125 then return obj end
        end
    elseif c == 91 then  -- [
        local arr = {n = 0}
        at = at + 1
        skip()
        if src:byte(at) == 93 then at = at + 1 return arr end
        while true do
            arr.n = arr.n + 1
            arr[arr.n] = parse_value()
            skip()
            c = src:byte(at)
            at = at + 1
            if c == 93 then return arr end
        end
    elseif c == 34 then
        at = at + 1
        return parse_string()
    elseif c == 116 then at = at + 4 return TRUE
    elseif c == 102 then at = at + 5 return FALSE
    elseif c == 110 then at = at + 4 return NULL
    end
    local s, e = src:find("^-?%d+%.?%d*[eE]?[-+]?%d*", at)
    at = e + 1
    return tonumber(src:sub(s, e))
end

local function quoted(s)
    return '"' .. s:gsub('[%c"\\]', function(c)
        if c == '"' then return '\\"' elseif c == '\\' then return '\\\\'
        elseif c == '\n' then return '\\n' elseif c == '\r' then return '\\r' elseif c == '\t' then return '\\t'
        elseif c == '\b' then return '\\b' elseif c == '\f' then return '\\f' end
        return string.format("\\u%04x", c:byte())
    end) .. '"'
end

local out
local function write_value(v)
    local t = type(v)
    if t == "number" then
        if v == math.floor(v) and v > -2^53 and v < 2^53 then out[#out + 1] = string.format("%d", v)
        else out[#out + 1] = string.format("%.17g", v) end
    elseif t == "string" then
        out[#out + 1] = quoted(v)
    elseif v == TRUE then out[#out + 1] = "true"
    elseif v == FALSE then out[#out + 1] = "false"
    elseif v == NULL then out[#out + 1] = "null"
    elseif v.n then
        out[#out + 1] = "["
        for i = 1, v.n do
            if i > 1 then out[#out + 1] = "," end
            write_value(v[i])
        end
        out[#out + 1] = "]"
    else
        local keys = {}
        for k in pairs(v) do keys[#keys + 1] = k end
        table.sort(keys)
        out[#out + 1] = "{"
        for i, k in ipairs(keys) do
            if i > 1 then out[#out + 1] = "," end
            out[#out + 1] = quoted(k)
            out[#out + 1] = ":"
            write_value(v[k])
        end
        out[#out + 1] = "}"
    end
end

src, at = text, 1
local doc = parse_value()
local ids, prices = 0, 0
for i = 1, doc.items.n do
    ids = ids + doc.items[i].id
    prices = prices + doc.items[i].price
end
out = {}
write_value(doc)
local written = table.concat(out)
print(string.format("%d %d %d %d %d", #text, doc.items.n, ids, math.floor(prices), #written))
