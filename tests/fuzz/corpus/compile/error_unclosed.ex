procedure p(integer x
    ? x
end procedure
