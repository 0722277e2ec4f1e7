-- A character CP866 lacks outside a literal or a comment: «here» is fine.
integer ёлка
ёлка = 1
ёлка«2 = 3
