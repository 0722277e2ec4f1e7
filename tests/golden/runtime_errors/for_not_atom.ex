object x
x = {}
for i = x to 3 do
end for
