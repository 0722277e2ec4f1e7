-- Random numbers repeatable by a seed, and character classes that know
-- Cyrillic and the characters CP866 lacks.
include std.e

procedure show(object x)
    puts(1, repr(x) & "\n")
end procedure

sequence first, again, counts
atom d
seed_random(2024)
first = {rand_double(), rand_range(-5, 5), shuffle(range(1, 10)), choose(" ¡¢")}
seed_random(2024)
again = {rand_double(), rand_range(-5, 5), shuffle(range(1, 10)), choose(" ¡¢")}
show(equal(first, again))
show(sort(first[3]))
seed_random(7)
counts = repeat(0, 3)
for i = 1 to 30000 do
    d = rand_double()
    if d < 0 or d >= 1 then
        show(d)
    end if
    counts[rand_range(1, 3)] += 1
end for
show({counts[1] > 9000, counts[2] > 9000, counts[3] > 9000})
show({rand_range(7, 7), rand_range(-1073741823, -1073741823)})
d = rand_range(-1000000000, 1000000000)
show(d >= -1000000000 and d <= 1000000000)
show({shuffle({}), shuffle({5}), choose({{1}})})

puts(1, "-- classes: letter upper lower digit space punctuation\n")
sequence chars
chars = {'A', 'z', '†', 'ï', 'ð', 'ñ', 'ò', '÷', '7', ' ', '\t', '\n', 255, ',', '!', 'ü', '_', 176, 248,
         UNICODE_BAND + #E9, UNICODE_BAND + #C9, UNICODE_BAND + #3A9, UNICODE_BAND + #3C9, UNICODE_BAND + #D7,
         UNICODE_BAND + #AB, UNICODE_BAND + #2014, UNICODE_BAND + #3000, UNICODE_BAND + #1F600,
         BYTE_BAND + 'A', -1, 1.5, "a"}
for i = 1 to length(chars) do
    printf(1, "%d%d%d%d%d%d ", {is_letter(chars[i]), is_upper(chars[i]), is_lower(chars[i]),
                                  is_digit(chars[i]), is_space(chars[i]), is_punct(chars[i])})
end for
puts(1, "\n")
