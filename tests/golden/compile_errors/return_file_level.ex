? 1
return 5
