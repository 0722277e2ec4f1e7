-- rand of a double below 1, met as an element.
? rand({2, 0.5})
