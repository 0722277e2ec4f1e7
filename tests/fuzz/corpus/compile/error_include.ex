include no_such_file.e
