-- Call-backs that nest without end stop the run before the native stack is gone.
integer id
function down(atom n)
    return c_func(id, {n + 1})
end function
id = machine_func(51, {{}, machine_func(52, routine_id("down")), {#01000004}, #01000004})
? c_func(id, {1})
