-- The library's sprint: writing a nested sequence of 100 000 records
-- (integers, doubles, text, nested sequences) as text, with the writer of
-- include/values.e written in Lua: integers with %d, a double with %.15g
-- when that reads back the same, else %.17g, and text as its character
-- codes. (Ostrune's text is a sequence of character codes, so the records
-- hold the words as lists of codes here too.)
local N = 100000

local function double_text(x)
    if x < 0 then return "-" .. double_text(-x) end
    local text = string.format("%.15g", x)
    if text:find("n") then return text end
    if tonumber(text) == x then return text end
    return string.format("%.17g", x)
end

-- LuaJIT has no integer subtype: there the records' integers are the whole
-- numbers (no double of the data is whole).
local is_integer = math.type and function(x) return math.type(x) == "integer" end
                   or function(x) return x == math.floor(x) end

local function sprint(x, out)
    if type(x) == "number" then
        if is_integer(x) then out[#out + 1] = string.format("%d", x)
        else out[#out + 1] = double_text(x) end
        return
    end
    out[#out + 1] = "{"
    for i = 1, #x do
        local e = x[i]
        if type(e) == "number" then
            if is_integer(e) then out[#out + 1] = string.format("%d", e)
            else out[#out + 1] = double_text(e) end
        else
            sprint(e, out)
        end
        if i < #x then out[#out + 1] = "," end
    end
    out[#out + 1] = "}"
end

local word = {119, 111, 114, 100}
local data = {}
for i = 1, N do
    local eighth = i / 8
    if eighth == math.floor(eighth) then eighth = math.floor(eighth) end
    data[i] = {i, eighth, word, {-i, {}, {i * 3}}, (i == 1) and 1 or 1 / i}
end
local out = {}
sprint(data, out)
local text = table.concat(out)
local check = 0
for i = 1, #text, 97 do check = (check * 31 + text:byte(i)) % 1000000007 end
print(string.format("%d %d", #text, check))
