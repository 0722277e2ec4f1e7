include lib.e -- the comment still ends the include line
include ./lib.e as lib
? libvar
? lib:libvar
lib:show()
