if 1 then
		? 1.
end if
