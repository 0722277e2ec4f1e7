-- The same with a byte-order mark: UTF-8, each character one element.
sequence s
s = "中文 😀"
? length(s)
