integer x x = 1
if x то
    puts(1, "mixed\n")
end если
? длина({1,2,3}) ? length("ab")
