? length({}, 2)
