-- A UTF-8 program of the library's Russian and English names, « » in strings.
include std.e
ряд слова
слова = упорядочить({"ёж", "«да»", "ад"})
? слова
? прописные("ёж«»")
? length(sprintf("%s", {"«Ёж»"}))
? значение("{1, 2}")
