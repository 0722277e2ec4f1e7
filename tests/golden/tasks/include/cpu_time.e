-- The processor time this process has used, user and system, in seconds
-- (from /proc/self/stat, in clock ticks).
include std.e
constant TICKS_PER_SECOND = 100

global function cpu_seconds()
    integer fn
    object line, fields, user, system
    fn = open("/proc/self/stat", "r")
    line = gets(fn)
    close(fn)
    -- the fields after the command name, which is in parentheses
    fields = split(line[find(')', line) + 2..$], ' ')
    user = value(fields[12])
    system = value(fields[13])
    return (user[2] + system[2]) / TICKS_PER_SECOND
end function
