procedure p()
	if 1 then
		exit
	end if
end procedure
