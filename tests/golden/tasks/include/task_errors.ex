-- one failure of the task routines, chosen by the letter given as argument
procedure two(integer a, integer b)
    ? a + b
end procedure

function f()
    return 0
end function

sequence cmd
integer choice
atom t
cmd = command_line()
choice = cmd[3][1]
t = task_create(routine_id("two"), {1, 2})
if choice = 'a' then
    t = task_create({}, {})
elsif choice = 'b' then
    t = task_create(99, {})
elsif choice = 'c' then
    t = task_create(routine_id("f"), {})
elsif choice = 'd' then
    t = task_create(routine_id("two"), 5)
elsif choice = 'e' then
    t = task_create(routine_id("two"), {1})
elsif choice = 'f' then
    task_schedule({t}, 1)
elsif choice = 'g' then
    task_suspend({t})
elsif choice = 'h' then
    ? task_status({t})
elsif choice = 'i' then
    task_schedule(99, 1)
elsif choice = 'j' then
    task_schedule(t, 0)
elsif choice = 'k' then
    task_schedule(t, 2.5e9)
elsif choice = 'l' then
    task_schedule(t, 0.5)
elsif choice = 'm' then
    task_schedule(t, {1})
elsif choice = 'n' then
    task_schedule(t, {1, {2}})
elsif choice = 'o' then
    task_schedule(t, {-1, 2})
elsif choice = 'p' then
    task_schedule(t, {2, 1})
elsif choice = 'q' then
    task_suspend(1.5)
end if
