procedure p(integer a,)
end procedure
