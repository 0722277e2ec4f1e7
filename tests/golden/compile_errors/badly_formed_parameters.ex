procedure p(integer a b)
end procedure
