-- Given to -i with a compile error: nothing of it stays, the prompt goes on.
integer a
a = 1
b = 2
