-- The pattern of match must not be empty.
? match({}, "abc")
