-- CSV: quoting, separators, quotes and line breaks inside fields, a chosen
-- separator with decimal commas, a header row to maps, files.
include std.e

procedure show(object x)
    puts(1, repr(x) & "\n")
end procedure

show(csv_parse("a,b,c\n1,2,3\n", ','))
show(csv_parse("a,b\r\n\"x, y\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",\n", ','))
show(csv_parse("no line end", ','))
show(csv_parse("", ','))
show(csv_parse("\n\n", ','))
show(csv_parse(",", ','))
show(csv_parse("\"unclosed,x", ','))
show(csv_parse("a\tb\tc", '\t'))
show(csv_parse("Город;Население\nМосква;13 010 112\n", ';'))
show(csv_trimmed(csv_parse(" a ; b\t;c \n", ';')))

puts(1, "-- numbers\n")
show({csv_number("2561,5"), csv_number("13 010 112"), csv_number(" -1.5e3 "), csv_number({'1', 255, '0', '0', '0'})})
show({csv_number(""), csv_number("н/д"), csv_number("1,2,3")})

puts(1, "-- writing\n")
sequence rows
rows = {{"имя", "цена", "заметка"}, {"хлеб", 45.5, "свежий; мягкий"}, {"молоко", 80, "\"Простоквашино\""}, {"сыр", -0.25, "две\nстроки"}}
puts(1, csv_format(rows, ';'))
puts(1, csv_format(rows, ','))
show(equal(csv_parse(csv_format(rows, ';'), ';'), {rows[1], {"хлеб", "45,5", "свежий; мягкий"},
     {"молоко", "80", "\"Простоквашино\""}, {"сыр", "-0,25", "две\nстроки"}}))
show(csv_format({}, ','))
show(csv_format({{}}, ','))

puts(1, "-- maps from the header\n")
sequence maps
maps = csv_maps(csv_parse(" город ;население\nМосква;13010112\nПермь\n", ';'))
show(length(maps))
show({map_get(maps[1], "город", 0), map_get(maps[1], "население", 0), map_get(maps[2], "население", 0)})
show(csv_maps({}))
show(csv_maps({{"a"}}))

puts(1, "-- files\n")
show(csv_write("out.csv", rows, ';'))
show(read_file("out.csv"))
show(equal(csv_read("out.csv", ';'), csv_parse(csv_format(rows, ';'), ';')))
show(write_file("bom.csv", {#EF, #BB, #BF} & utf8_encode("ключ;значение\nа;б\n")))
show(csv_read("bom.csv", ';'))
show(write_file("cp866.csv", "ключ;значение\n"))
show(csv_read("cp866.csv", ';'))
show(csv_read("no_such.csv", ';'))

puts(1, "-- a big file\n")
rows = repeat({"поле, с запятой", "2,5", "x"}, 50000)
show(length(csv_parse(csv_format(rows, ','), ',')))
