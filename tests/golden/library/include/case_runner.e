-- Runs each case as a program of its own (the library included) and shows
-- its status and the first two lines of its report, or of its output when
-- it wrote no report; a file and line inside the library are left out.
-- Each case is headed by its text, or by its number when `numbered`.
procedure run_each(sequence interpreter, sequence cases, integer numbered)
    integer fn, status, at
    object line
    for i = 1 to length(cases) do
        fn = open("case.ex", "w")
        puts(fn, "include std.e\n" & cases[i] & "\n")
        close(fn)
        system("rm -f ex.err case.out", 2)
        status = system_exec("'" & interpreter & "' case.ex > case.out 2>&1", 2)
        if numbered then
            printf(1, "case %d\n  status %d: ", {i, status})
        else
            printf(1, "%s\n  status %d: ", {cases[i], status})
        end if
        fn = open("ex.err", "r")
        if fn = -1 then
            fn = open("case.out", "r")
        end if
        for n = 1 to 2 do
            line = gets(fn)
            if atom(line) then
                exit
            end if
            at = match(".e:", line)
            if at then
                at = match(" in ", line)
                line = line[at + 1..$]
            end if
            puts(1, line)
        end for
        close(fn)
    end for
end procedure

global procedure run_cases(sequence interpreter, sequence cases)
    run_each(interpreter, cases, 0)
end procedure

global procedure run_numbered_cases(sequence interpreter, sequence cases)
    run_each(interpreter, cases, 1)
end procedure
