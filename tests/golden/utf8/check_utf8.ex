-- --check of a UTF-8 program: the whole line in UTF-8, name and message.
целое счёт
счёт = длина("«Ёж»")
счёт = итог + 1
