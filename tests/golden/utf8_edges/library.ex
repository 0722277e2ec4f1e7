-- The library's file and text routines in a UTF-8 program: names and lines
-- are UTF-8 on disk, characters CP866 lacks are elements like any other.
-- The library is copied first, through the text-mode edges (a line that is
-- not UTF-8 reads as CP866 and is written as UTF-8), so that it can be
-- read under QXENCODING=utf8 wherever it was kept as CP866.
sequence interp, library
object entries, line
integer source, copy
interp = command_line()
interp = interp[1]
library = interp
while library[$] != '/' do
    library = library[1 .. $ - 1]
end while
library &= "../include/"
entries = machine_func(22, library)
? system_exec("mkdir library run", 2)
for i = 1 to length(entries) do
    if length(entries[i][1]) > 2 and equal(entries[i][1][$ - 1 .. $], ".e") then
        source = open(library & entries[i][1], "r")
        copy = open("library/" & entries[i][1], "w")
        while 1 do
            line = gets(source)
            if atom(line) then
                exit
            end if
            puts(copy, line)
        end while
        close(source)
        close(copy)
    end if
end for

? system_exec("cd run && QXENCODING=utf8 QXINC=../library " & interp & " ../include/library_program.ex", 2)
