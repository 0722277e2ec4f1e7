-- A UTF-8 program's standard output and error are UTF-8 whether they are
-- terminals, files or pipes; characters CP866 lacks are one element each.
constant LAQUO = #10000AB, RAQUO = #10000BB, DASH = #1002014, EURO = #10020AC,
         SMILE = #101F600, BYTE_FF = #12000FF
sequence s
s = "Ёж " & LAQUO & "ёлка" & RAQUO & " " & DASH & " 5" & EURO & " " & SMILE
puts(1, s & "\n")
puts(1, SMILE)
puts(1, '\n')
puts(2, "ошибка " & SMILE & "\n")
? {length(s), find(SMILE, s), find(EURO, s), match({DASH, ' '}, s)}
puts(1, s[4..9] & "|" & s[$] & "\n")
? {compare(SMILE, EURO), compare("я", {EURO}), SMILE > 'я'}
? compare(LAQUO & "x", LAQUO & "x")
-- Widths and precisions count elements.
printf(1, "[%8s][%-8s][%.3s]\n", {SMILE & "ёж", LAQUO & "ё" & RAQUO, {SMILE, EURO, DASH, 'x'}})
printf(1, "%s" & DASH & "%d" & SMILE & "\n", {"итог", 7})
object t
t = sprintf("%5s|", {{EURO, 'я'}})
? t
puts(1, t & "\n")
print(1, {SMILE, 'Ж', BYTE_FF})
puts(1, "\n")
-- Other integers keep their low byte, a CP866 character.
puts(1, {256 + 'A', #180, 'z'} & "\n")
-- A byte of the byte band goes out as that very byte.
puts(1, {'<', BYTE_FF, '>', '\n'})
-- Memory holds bytes: a character CP866 lacks is '?' there.
atom block
block = machine_func(16, 4)
poke(block, {SMILE, 'x', BYTE_FF, #180})
? peek({block, 4})
machine_proc(17, block)
