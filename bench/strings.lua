-- String building: format numbers into a long text, then scan and search it.

local ROUNDS, N = 35, 20000

local function build_text(n)
    local parts = {}
    for i = 1, n do
        parts[#parts + 1] = string.format("%d:%X,", i, i * 3)
        if i % 10 == 0 then
            parts[#parts + 1] = "\n"
        end
    end
    return table.concat(parts)
end

-- Upper-case copy of a text, one character at a time.
local function to_upper(text)
    local out = {}
    for i = 1, #text do
        local c = text:byte(i)
        if c >= 97 and c <= 122 then
            c = c - 32
        end
        out[i] = string.char(c)
    end
    return table.concat(out)
end

local function count_char(text, c)
    local count = 0
    for i = 1, #text do
        if text:byte(i) == c then
            count = count + 1
        end
    end
    return count
end

local function count_matches(pattern, text)
    local count = 0
    local at = string.find(text, pattern, 1, true)
    while at do
        count = count + 1
        at = string.find(text, pattern, at + 1, true)
    end
    return count
end

local checksum = 0
for _ = 1, ROUNDS do
    local text = build_text(N)
    local upper = to_upper(text)
    checksum = checksum + #text + count_char(upper, 65)
    checksum = checksum + count_matches("99", text)
end
print(string.format("checksum %d", checksum))
