-- a crash routine that fails: its report goes to ex_crash.err
function never_runs(object x)
    puts(1, "never runs\n")
    return x
end function

function broken_handler(object x)
    sequence s
    puts(1, "broken handler runs\n")
    s = {x}
    return s[2]
end function

machine_proc(66, routine_id("never_runs"))
machine_proc(66, routine_id("broken_handler"))
? 1 / 0
