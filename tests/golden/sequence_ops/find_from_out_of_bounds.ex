-- find_from starts at most one past the end.
? find_from(1, {1}, 3)
