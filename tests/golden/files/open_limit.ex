-- Numbers 3 to 39 can be open at once; a failed open takes no number, a
-- closed number is the next one given, and one more open than the table
-- holds ends the run.
sequence numbers
integer fn
numbers = {}
for i = 1 to 36 do
    numbers &= open(sprintf("f%d.txt", i), "w")
end for
? numbers
? open("missing/f.txt", "r")
fn = open("f37.txt", "w")
? fn
close(12)
? open("f1.txt", "r")
puts(1, "one too many:\n")
fn = open("f38.txt", "w")
puts(1, "not reached\n")
