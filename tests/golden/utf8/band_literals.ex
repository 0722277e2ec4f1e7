-- Characters CP866 lacks in a UTF-8 program: « » „ “ — – … € ™ ✓, CJK and
-- emoji are one element each, in strings, character constants and «comments».
include sort.e
include text.e
sequence s, quote
s = "«x»"
? length(s)
? s
? s[1] = '«'
? find('»', s)
? match("x»", s)
? sort("»«a")
? s[2..3]
? s & '€'
? {'😀', '✓', '™', '…', '—', '–', '„', '“'}
quote = "„Ёлка“ — 中文 😀"
? length(quote)
? quote[2..5] = "Ёлка"
? compare("«", "»")
? equal(s, "«" & "x" & "»")
? upper("ё«»") = "Ё«»"
