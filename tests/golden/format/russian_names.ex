-- the printing built-ins under their Russian names; text in CP866
вывести(1, "да\n")
печатать(1, {1, 2})
вывести(1, 10)
печатать_в_формате(1, "%d|%s\n", {7, "кот"})
вывести(1, печатать_в_ряд("%x\n", 255))
