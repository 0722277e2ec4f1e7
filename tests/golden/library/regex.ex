-- Regular expressions on PCRE2: groups and their positions, all matches,
-- replacing with group references, splitting, escaping, options, Cyrillic
-- as one character each and case-insensitive, band characters, big texts.
include std.e

procedure show(object x)
    puts(1, repr(x) & "\n")
end procedure

integer mail, word
sequence text
text = "пишите: иван@почта.ru, Пётр@mail.ru"
mail = regex_compile("(\\w+)@(\\w+)\\.ru", 0)
show(regex_match(mail, text))
show(regex_match_from(mail, text, 23))
show(regex_match_from(mail, text, 36))
show(regex_find_all_text(mail, text))
show(regex_replace(mail, text, "<$2:$1>"))
show(regex_replace(mail, text, "[${1}] $$"))
show(regex_replace("(x)|(y)", "xy", "($1|$2)"))
show(regex_split("\\s*[,;]\\s*", "a , b;c,,  d"))
show(regex_split(",", ""))
show(regex_split(",", "abc"))
show(regex_escape("1+1=2? (да) [x] {y} a.b*c^$|\\"))
show(regex_has(regex_escape("a.b*c"), "xa.b*cx"))
show(regex_has(regex_escape("a.b*c"), "xaXbbc"))

puts(1, "-- case and Cyrillic\n")
word = regex_compile("ёлка|ПРИВЕТ", RE_CASELESS)
show(regex_find_all_text(word, "Ёлка, привет, ЁЛКА, Привет"))
show(regex_match("^[а-яё]+$", "ёжик"))
show(regex_match("^.$", "ж"))
show(regex_has("[А-Я]", "abc"))
show(regex_find_all_text(regex_compile("^\\w+", RE_MULTILINE), "один\nдва\nтри"))
show(regex_match(regex_compile("a.b", RE_DOTALL), "a\nb"))
show(regex_match("a.b", "a\nb"))
show(regex_match(regex_compile("a  b # comment", RE_EXTENDED), "ab"))

puts(1, "-- characters CP866 lacks, bytes that are not UTF-8\n")
text = {'a', UNICODE_BAND + #20AC, 'b', BYTE_BAND + #FF, 'c', 'ж'}
object m
m = regex_match(UNICODE_BAND + #20AC & "(b)", text)
show({m[1][1..2], m[2]})
show(regex_match("c(ж)", text))
show(regex_find_all("\\w", text))
show(equal(regex_replace({UNICODE_BAND + #20AC}, text, "EUR"), {'a', 'E', 'U', 'R', 'b', BYTE_BAND + #FF, 'c', 'ж'}))

puts(1, "-- empty texts and empty matches\n")
show(regex_match("x", ""))
show(regex_match("", ""))
show(regex_find_all("x*", "ab"))
show(regex_replace("x*", "ab", "-"))
show(regex_match("(a)|(b)", "b"))
show(regex_match_from("a", "aaa", 4))
show(regex_match_from("a", "aaa", 5))

puts(1, "-- a wrong pattern\n")
show(regex_compile("(ab", 0))
show(regex_error())
show(regex_compile("ж[", 0))
show(regex_error())

puts(1, "-- handles\n")
regex_free(mail)
show(regex(mail))
show(regex_compile("a", 0) = mail)

puts(1, "-- a megabyte of text\n")
text = repeat('ж', 1000000) & "конец"
show(regex_match("конец$", text))
show(length(regex_find_all("ж{1000}", text)))
show(length(regex_replace("ж", text, "ab")))
