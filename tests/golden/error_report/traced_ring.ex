-- the traced-lines ring keeps the last 25 lines, oldest first
with trace
integer total
total = 0
for i = 1 to 15 do
    total += i
    total -= 1
end for
? total / 0
