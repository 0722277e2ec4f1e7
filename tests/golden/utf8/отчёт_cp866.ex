-- "ex.err" of a CP866 program whose file name is UTF-8: the name as its
-- CP866 characters, like the rest of the report; numbers 32-126 only.
sequence слово
слово = "Ёж A"
? слово[9]
