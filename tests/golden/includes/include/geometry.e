-- A library with globals and a local helper.
global constant PI4 = 3.25
integer calls
calls = 0
function twice(atom x)
    return x * 2
end function
global function area(atom w, atom h)
    calls += 1
    return twice(w * h) / 2
end function
global function area_calls()
    return calls
end function
global function helper()
    return "geometry"
end function
