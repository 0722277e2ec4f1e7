-- file-level variables of an included file
global integer shared_count
sequence lib_names
lib_names = {}
