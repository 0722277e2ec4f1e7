-- Library code asks the program's world (machine_func 83): to_system then
-- gives a Russian name as the UTF-8 bytes the file system sees.
include utf8.e
? machine_func(83, {})
? length(to_system("Мир"))
