-- Wrong routine ids and addresses given to the library fail the type check
-- of the documented parameter; each case runs as a program of its own and
-- shows the first lines of its report (the library's file and line left out).
include include/case_runner.e
constant interpreter = command_line()
constant cases = {
    "? custom_sort(99999, {2, 1})",
    "? custom_sort(99999, {})",
    "procedure p(object a, object b) end procedure ? custom_sort(routine_id(\"p\"), {})",
    "function f(object a) return 0 end function ? custom_sort(routine_id(\"f\"), {2, 1})",
    "function g(object a, object b) return compare(b, a) end function ? custom_sort(routine_id(\"g\"), {1, 3, 2})",
    "? peek8u(-8)",
    "? peek8s(-8)",
    "? peek8u({-8, 1})",
    "? читать_из_памяти_8_байт_со_знаком(-8)"
}
run_numbered_cases(interpreter[1], cases)
