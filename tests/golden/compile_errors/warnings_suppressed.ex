without warning
procedure p(object unused)
end procedure
? 1 +
