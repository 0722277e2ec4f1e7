-- Every file of the library is read as its author meant: a file in UTF-8
-- holds only characters CP866 has (else the interpreter would read it as
-- bytes, and its Russian names would not be the ones a program writes).
include std.e
sequence interpreter, root, names, bad
object entries, bytes, text
interpreter = command_line()
interpreter = interpreter[1]
root = interpreter
while length(root) and root[$] != '/' do
    root = root[1..$ - 1]
end while
root &= "../include/"
entries = dir(root)
if atom(entries) then
    puts(1, "no library beside the interpreter\n")
    abort(1)
end if
names = {}
bad = {}
for i = 1 to length(entries) do
    if equal(file_extension(entries[i][D_NAME]), "e") then
        names = append(names, entries[i][D_NAME])
    end if
end for
names = sort(names)
for i = 1 to length(names) do
    bytes = read_file(root & names[i])
    text = utf8_decode(bytes)
    if not find(1, text >= BYTE_BAND) and find(1, text >= UNICODE_BAND) then
        bad = append(bad, names[i])
    end if
end for
? length(names) > 20
? bad
