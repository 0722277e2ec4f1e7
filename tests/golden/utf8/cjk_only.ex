-- Only three- and four-byte characters: the file could be CP866 text, and
-- is read as CP866, with a warning at the first such line.
sequence s
s = "中文 😀"
? length(s)
