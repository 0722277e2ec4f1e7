-- Wrong routine ids and addresses given to the library fail the type check
-- of the documented parameter; each case runs as a program of its own and
-- shows the first lines of its report (the library's file and line left out).
constant interpreter = command_line()
constant cases = {
    "? custom_sort(99999, {2, 1})",
    "? custom_sort(99999, {})",
    "procedure p(object a, object b) end procedure ? custom_sort(routine_id(\"p\"), {})",
    "function f(object a) return 0 end function ? custom_sort(routine_id(\"f\"), {2, 1})",
    "function g(object a, object b) return compare(b, a) end function ? custom_sort(routine_id(\"g\"), {1, 3, 2})",
    "? peek8u(-8)",
    "? peek8s(-8)",
    "? peek8u({-8, 1})",
    "? читать_из_памяти_8_байт_со_знаком(-8)"
}
integer fn, status, at
object line

for i = 1 to length(cases) do
    fn = open("case.ex", "w")
    puts(fn, "include std.e\n" & cases[i] & "\n")
    close(fn)
    system("rm -f ex.err case.out", 2)
    status = system_exec("'" & interpreter[1] & "' case.ex > case.out 2>&1", 2)
    printf(1, "case %d\n  status %d: ", {i, status})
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
