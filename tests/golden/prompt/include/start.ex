-- Run by -i before the prompt: what it declares stays.
integer runs
runs = 1
sequence args
args = command_line()
function next_run()
    runs += 1
    return runs
end function
puts(1, "started\n")
