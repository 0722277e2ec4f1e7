-- when ex.pro cannot be created the run says so and ends as it would have
with profile
system("mkdir ex.pro", 2)
? 1
