-- Patterns with Lua's own string library (Lua has no regular expressions):
-- every match of a pattern with eight captures in a log of about 7 MB, the
-- captures read back, then every run of digits replaced.
local seed = 42
local function next_random(n)
    seed = (seed * 48271) % 2147483647
    return seed % n
end

local parts = {}
for i = 1, 110000 do
    parts[#parts + 1] = string.format("2024-%02d-%02d %02d:%02d:%02d user%d@host%d.ru GET /page/%d %d\n",
        next_random(12) + 1, next_random(28) + 1, next_random(24), next_random(60),
        next_random(60), next_random(1000), next_random(50), next_random(100000),
        200 + next_random(300))
end
local text = table.concat(parts)
local count, seconds, users = 0, 0, 0
for y, mo, d, h, mi, s, user, host in text:gmatch("(%d+)-(%d+)-(%d+) (%d+):(%d+):(%d+) ([%w_]+)@([%w_]+)%.ru") do
    count = count + 1
    seconds = seconds + tonumber(s)
    users = users + #user
end
local replaced = text:gsub("%d+", "#")
print(string.format("%d %d %d %d %d", #text, count, seconds, users, #replaced))
