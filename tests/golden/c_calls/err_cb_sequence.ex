function f()
    return {}
end function
integer id
id = machine_func(51, {{}, machine_func(52, routine_id("f")), {}, #01000004})
? c_func(id, {})
