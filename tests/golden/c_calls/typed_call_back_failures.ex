-- The failures of the typed call_back form {routine id, argument types,
-- result type}, one small program each, run by this same interpreter: what
-- is shown is the message of its ex.err and its exit status.
constant interpreter = command_line()
constant prelude = "function f(atom a) return {a} end function\n" &
                   "function two(atom a, atom b) return a + b end function\n"
constant cases = {
    "? machine_func(52, {routine_id(\"two\"), {#01000004}, #01000004})",
    "? machine_func(52, {routine_id(\"f\"), 5, #01000004})",
    "? machine_func(52, {routine_id(\"f\"), {{}}, #01000004})",
    "? machine_func(52, {routine_id(\"f\"), {5}, #01000004})",
    "? machine_func(52, {routine_id(\"f\"), {#01000003}, #01000004})",
    "? machine_func(52, {routine_id(\"f\"), {#09000004}, #01000004})",
    "? machine_func(52, {routine_id(\"f\"), {#01000004}, {}})",
    "? machine_func(52, {routine_id(\"f\"), {#01000004}, #08000004})",
    "? machine_func(52, {99, {}, 0})",
    "? c_func(machine_func(51, {{}, machine_func(52, {routine_id(\"f\"), {#03000008}, #03000008}), " &
        "{#03000008}, #03000008}), {1.5})"
}
integer fn, status
object line

for i = 1 to length(cases) do
    fn = open("case.ex", "w")
    puts(fn, prelude & cases[i] & "\n")
    close(fn)
    system("rm -f ex.err", 2)
    status = system_exec("'" & interpreter[1] & "' case.ex > /dev/null 2>&1", 2)
    printf(1, "%s\n  status %d: ", {cases[i], status})
    fn = open("ex.err", "r")
    line = gets(fn)   -- the place
    line = gets(fn)
    while sequence(line) and not equal(line, "\n") do
        puts(1, line)
        line = gets(fn)
    end while
    close(fn)
end for
