-- A call-back the C library calls while the process exits (on_exit) finds
-- the run over: it returns 0 at once, and abort's status stands.
constant POINTER = #02000008, INT = #01000004
atom libc
integer on_exit_

function at_end(atom status, atom arg)
    puts(1, "at_end ran\n")
    return status / arg      -- would fail: arg is 0
end function

libc = machine_func(50, "libc.so.6")
on_exit_ = machine_func(51, {libc, "on_exit", {POINTER, POINTER}, INT})
? c_func(on_exit_, {machine_func(52, routine_id("at_end")), 0})
? c_func(on_exit_, {machine_func(52, {routine_id("at_end"), {INT, POINTER}, 0}), 0})
abort(3)
