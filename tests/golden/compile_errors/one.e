global integer x
