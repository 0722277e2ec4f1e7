procedure p()
    integer 5
end procedure
