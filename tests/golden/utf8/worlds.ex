-- QXENCODING in its usual spellings (any case, utf8 or utf-8), the library
-- in every world, and --check of a CP866 program in the C and a UTF-8
-- locale, each run by the interpreter again with its own environment.
constant interpreter = command_line()
integer fn

procedure run(sequence env, sequence args)
    object line
    printf(1, "%s %s:\n", {env, args})
    fn = system_exec(env & " '" & interpreter[1] & "' " & args & " > run.out 2>&1 < /dev/null", 2)
    printf(1, "  status %d\n", fn)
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

constant spellings = {"utf8", "UTF-8", "Utf8", "utf-8", "cp866", "CP866", "Auto", "auto", ""}
constant locales = {"C", "C.UTF-8"}
for i = 1 to length(spellings) do
    for l = 1 to length(locales) do
        run("QXENCODING='" & spellings[i] & "' LC_ALL=" & locales[l], "include/library_user.ex")
    end for
    run("QXENCODING='" & spellings[i] & "' LC_ALL=C", "include/library_user_cp866.ex")
end for
run("QXENCODING=koi8", "include/library_user.ex")
run("QXENCODING=utf_8", "include/library_user.ex")
run("LC_ALL=C", "--check include/check_cp866.ex")
run("LC_ALL=C.UTF-8", "--check include/check_cp866.ex")
run("QXENCODING=utf8 LC_ALL=C", "--check include/check_cp866.ex")
