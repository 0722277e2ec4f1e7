-- A three-element argument to call_back that is neither {'+', routine id}
-- nor {routine id, {argument types}, result type}.
function f(atom a, atom b)
    return a + b
end function
? machine_func(52, {'+', routine_id("f"), 0})
