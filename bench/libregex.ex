-- The library's regular expressions (PCRE2 through the C interface):
-- every match of a pattern with eight groups in a log of about 7 MB, the
-- groups' texts and positions read back, then every run of digits replaced.
include regex.e
include values.e

atom seed, seconds, users
seed = 42

-- Park-Miller generator; every product stays exact in a double.
function next_random(integer n)
    seed = remainder(seed * 48271, 2147483647)
    return remainder(seed, n)
end function

sequence text, matches, g, replaced
integer line_pattern
text = {}
for i = 1 to 110000 do
    text &= sprintf("2024-%02d-%02d %02d:%02d:%02d user%d@host%d.ru GET /page/%d %d\n",
                    {next_random(12) + 1, next_random(28) + 1, next_random(24), next_random(60),
                     next_random(60), next_random(1000), next_random(50), next_random(100000),
                     200 + next_random(300)})
end for
line_pattern = regex_compile("(\\d+)-(\\d+)-(\\d+) (\\d+):(\\d+):(\\d+) (\\w+)@(\\w+)\\.ru", 0)
matches = regex_find_all(line_pattern, text)
seconds = 0
users = 0
for i = 1 to length(matches) do
    g = matches[i]
    g = to_number(g[7][3])
    seconds += g[2]
    users += length(matches[i][8][3])
end for
replaced = regex_replace("\\d+", text, "#")
printf(1, "%d %d %d %d %d\n", {length(text), length(matches), seconds, users, length(replaced)})
