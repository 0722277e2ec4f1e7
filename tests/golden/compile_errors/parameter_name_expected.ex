procedure p(integer)
end procedure
