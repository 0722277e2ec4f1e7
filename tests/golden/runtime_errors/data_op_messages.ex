-- Every failure message of the data operations, one case a run: without an
-- argument the program runs itself once per case and shows each report's
-- heading (location and message).
sequence cmd, s
object x
integer i, fn
atom a
cmd = command_line()

procedure fail(integer n)
    s = {1, {2, 3}, 4}
    x = 7
    if n = 1 then
        ? x[1]
    elsif n = 2 then
        x[1] = 0
    elsif n = 3 then
        s[2][1][1] = 0
    elsif n = 4 then
        s[{1}] = 0
    elsif n = 5 then
        ? s[{1}]
    elsif n = 6 then
        s[4] = 0
    elsif n = 7 then
        s[-1.5] = 0
    elsif n = 8 then
        ? s[3.99999]
        ? s[0.5]
    elsif n = 9 then
        s[2][3] = 0
    elsif n = 10 then
        s[2][3] += 1
    elsif n = 11 then
        x[2] += 1
    elsif n = 12 then
        s[2][1..3] = 0
    elsif n = 13 then
        ? length(s[1])
    elsif n = 14 then
        s = prepend(x, s)
    elsif n = 15 then
        s = append(x, s)
    elsif n = 16 then
        poke({0}, 1)
    elsif n = 17 then
        poke4({0}, 1)
    elsif n = 18 then
        call({})
    elsif n = 19 then
        position({1}, {2})
    elsif n = 20 then
        position({1}, 2)
    elsif n = 21 then
        ? peek({1, 2, 3})
    elsif n = 22 then
        ? peek4u({})
    elsif n = 23 then
        i = s[2]
    elsif n = 24 then
        s = {1, 2.5}
        i = s[2]
    elsif n = 25 then
        i = 1073741823
        i += 1
    elsif n = 26 then
        i = -1073741824
        i = i - 1
    elsif n = 27 then
        a = 2.5
        i = a + 1
    elsif n = 28 then
        ? rand(-5)
    elsif n = 29 then
        ? remainder(5, 0)
    elsif n = 30 then
        ? 7 / 0
    elsif n = 31 then
        i = 0
        ? floor(7 / i)
    elsif n = 32 then
        ? s[1][1]
    elsif n = 33 then
        x = s[2][5]
    elsif n = 34 then
        s[2][0] = 1
    end if
end procedure

if length(cmd) >= 3 then
    i = 0
    for k = 1 to length(cmd[3]) do
        i = i * 10 + cmd[3][k] - '0'
    end for
    fail(i)
    puts(1, "no failure\n")
else
    for n = 1 to 34 do
        i = system_exec(sprintf("%s %s %d >/dev/null 2>&1", {cmd[1], cmd[2], n}), 2)
        if i != 256 then
            printf(1, "status %d\n", i)
        end if
        fn = open("ex.err", "r")
        printf(1, "%d: ", n)
        while 1 do
            x = gets(fn)
            if atom(x) or equal(x, "\n") then
                exit
            end if
            puts(1, x)
        end while
        close(fn)
    end for
end if
