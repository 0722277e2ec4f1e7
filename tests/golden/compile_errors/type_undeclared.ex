procedure p(x)
end procedure
