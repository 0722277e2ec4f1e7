-- "ex.err" of a CP866 program whose file name is UTF-8, run on no terminal:
-- the name keeps its bytes, as always; numbers show characters 32-126 only.
sequence слово
слово = "Ёж A"
? слово[9]
