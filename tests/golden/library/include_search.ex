-- The include search ends in the interpreter's own library: the installed
-- one (<bin>/../share/ostrune/include) when it exists, else the source
-- tree's; a file of the same name under QXDIR's include is found first.
constant interpreter = command_line()
integer fn

procedure write(sequence name, sequence text)
    fn = open(name, "w")
    puts(fn, text)
    close(fn)
end procedure

procedure run(sequence command)
    integer status
    object line
    status = system_exec(command & " > run.out 2>&1", 2)
    fn = open("run.out", "r")
    line = gets(fn)
    while sequence(line) do
        puts(1, "  " & line)
        line = gets(fn)
    end while
    close(fn)
    printf(1, "  status %d\n", status)
end procedure

system("rm -rf fake qx && mkdir -p fake/bin fake/share/ostrune/include qx/include", 2)
system("cp '" & interpreter[1] & "' fake/bin/ostrune", 2)
write("fake/share/ostrune/include/probe.e", "puts(1, \"the installed library\\n\")\n")
write("qx/include/sort.e", "global function sort(sequence s) return {\"from QXDIR\"} & s end function\n")
write("uses_probe.ex", "include probe.e\n")
write("uses_sort.ex", "include sort.e\nsequence s\ns = sort({\"b\", \"a\"})\nputs(1, s[1] & \"\\n\")\n")

puts(1, "installed interpreter, its own library:\n")
run("QXDIR=/nonexistent fake/bin/ostrune uses_probe.ex")
puts(1, "installed interpreter, a file only the source tree has:\n")
run("QXDIR=/nonexistent fake/bin/ostrune uses_sort.ex")
puts(1, "build tree interpreter, the source tree's library:\n")
run("QXDIR=/nonexistent '" & interpreter[1] & "' uses_sort.ex")
puts(1, "QXDIR's include comes first:\n")
run("QXDIR=qx '" & interpreter[1] & "' uses_sort.ex")
system("rm -rf fake qx", 2)
