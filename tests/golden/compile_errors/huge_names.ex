-- A huge name or line gives a short message: a line longer than 400
-- characters is shown as 400 around the caret, "..." where it was cut (the
-- caret line shifted to match), and a name quoted in a message is cut to 80
-- characters and "...". Shown here with each run of one character longer
-- than 5 written <count x char>.
constant interpreter = command_line()
integer fn, status
object line

-- The text with its long runs of one character abbreviated.
function runs(sequence text)
    sequence shown
    integer i, j
    shown = ""
    i = 1
    while i <= length(text) do
        j = i
        while j < length(text) and text[j + 1] = text[i] do
            j += 1
        end while
        if j - i + 1 > 5 then
            shown &= sprintf("<%d x %s>", {j - i + 1, text[i]})
        else
            shown &= text[i..j]
        end if
        i = j + 1
    end while
    return shown
end function

procedure show_file(sequence name)
    integer bytes
    bytes = 0
    fn = open(name, "r")
    line = gets(fn)
    while sequence(line) do
        puts(1, "  " & runs(line))
        bytes += length(line)
        line = gets(fn)
    end while
    close(fn)
    printf(1, "  (%d bytes)\n", bytes)
end procedure

procedure run(sequence title, sequence program)
    puts(1, title & ":\n")
    fn = open("child.ex", "w")
    puts(fn, program)
    close(fn)
    system("rm -f ex.err", 2)
    status = system_exec("'" & interpreter[1] & "' child.ex < /dev/null > /dev/null 2> stderr.txt", 2)
    show_file("stderr.txt")
    puts(1, " ex.err:\n")
    show_file("ex.err")
end procedure

run("a name of a million characters, not declared",
    "integer x\nx = " & repeat('a', 1000000) & " + 1\n")
run("the caret in the middle of a long line",
    "sequence s\ns = \"" & repeat('b', 300) & "\" & \"" & repeat('c', 300) & "\" +* \"" & repeat('d', 300) & "\"\n")
run("the caret near the start of a long line after tabs",
    "\t\tx = 1 +* 2 -- " & repeat('e', 500) & "\n")
run("a line of exactly 400 characters is shown whole",
    "integer x\nx = 1 +* 2 -- " & repeat('f', 386) & "\n")
run("a long name redefined, and an unused one in a routine",
    "procedure " & repeat('p', 90) & "()\n    integer " & repeat('u', 81) & "\nend procedure\n"
    & "integer " & repeat('r', 100) & "\ninteger " & repeat('r', 100) & "\n")
