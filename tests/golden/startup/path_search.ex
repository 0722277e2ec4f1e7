-- A main file that does not open where it is named is looked for along
-- PATH (blanks around a directory dropped), one suffix at a time; its
-- directory is then where its includes are found. A name with a '/' is
-- never looked for along PATH.
constant interpreter = command_line()
integer fn

procedure write_file(sequence name, sequence text)
    fn = open(name, "w")
    puts(fn, text)
    close(fn)
end procedure

-- Runs the interpreter on args with PATH = path followed by the usual PATH.
procedure run(sequence path, sequence args)
    object line
    printf(1, "PATH '%s', %s:\n", {path, args})
    fn = system_exec("PATH='" & path & "'\"$PATH\" '" & interpreter[1] & "' " & args
                     & " > run.out 2>&1 < /dev/null", 2)
    fn = open("run.out", "r")
    while 1 do
        line = gets(fn)
        if atom(line) then
            exit
        end if
        puts(1, "  " & line)
    end while
    close(fn)
end procedure

system("mkdir -p found_dir", 2)
write_file("found_dir/found.ex", "include helper.e\nputs(1, \"found_dir/found.ex\\n\")\n")
write_file("found_dir/helper.e", "puts(1, \"helper of found_dir\\n\")\n")
write_file("found_dir/other.exu", "puts(1, \"found_dir/other.exu\\n\")\n")
write_file("other.ex", "puts(1, \"./other.ex\\n\")\n")

run(" found_dir :", "found.ex")
run("\tfound_dir:", "found")
-- .exu anywhere along PATH comes before .ex here
run("found_dir:", "other")
run("found_dir:", "other.ex")
run("found_dir:", "./found.ex")
