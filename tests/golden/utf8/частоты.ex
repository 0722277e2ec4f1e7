-- "ex.err" of a UTF-8 program with a Russian file name: the name as it is,
-- and Cyrillic letters beside their numbers as ASCII letters are.
ряд слово
слово = "Ёж«A»"
процедура упасть(целое число)
    ? слово[число]
стоп процедура
упасть(9)
