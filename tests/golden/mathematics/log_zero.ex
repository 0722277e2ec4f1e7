-- log of 0, met as an element.
? log({1, 0})
