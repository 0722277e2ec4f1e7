procedure p(integer a)
end procedure
? 1.
