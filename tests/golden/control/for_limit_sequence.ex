-- the head checks the initial value, then the limit, then the increment
sequence s
s = "abc"
for i = 1 to s do
end for
