procedure p(atom code)
    abort(code)
end procedure
p(2.9)
