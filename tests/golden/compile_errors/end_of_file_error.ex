procedure p()
