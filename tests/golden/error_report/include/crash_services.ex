-- a failure of the crash services, chosen by the letter given as argument
sequence cmd
cmd = command_line()
if cmd[3][1] = 'a' then
    machine_proc(66, 5)
elsif cmd[3][1] = 'b' then
    machine_proc(66, -1)
elsif cmd[3][1] = 'c' then
    machine_proc(57, 7)
elsif cmd[3][1] = 'd' then
    -- an atom or an empty text removes the crash message again
    machine_proc(37, "not shown\n")
    machine_proc(37, "")
    ? 1 / 0
end if
