procedure p(object a, 5)
end procedure
