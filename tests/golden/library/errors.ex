-- Wrong arguments to the library: each case runs as a program of its own
-- and shows the first lines of its report, which name the routine and the
-- argument (the file and line inside the library are left out).
include include/case_runner.e
constant interpreter = command_line()
constant cases = {
    "? sort(5)",
    "? custom_sort(-1, {})",
    "? value(5)",
    "? value({'1', {'2'}})",
    "? to_number(7)",
    "? split(\"a\", {})",
    "? min({})",
    "? упорядочить(1)",
    "? head(\"abc\", -1)",
    "? remove(\"abc\", 0)",
    "map_put(99, 1, 2)",
    "integer m m = map_new() map_free(m) ? map_get(m, 1, 0)",
    "? словарь_получить(0, 1, 0)",
    "? log10(0)",
    "? arcsin(2)",
    "? gcd(1.5, 2)",
    "text_color(16)",
    "sleep(-1)",
    "? get_screen_char(5)",
    "? allocate(-1)",
    "? peek_string(0)",
    "? int_to_bits(1, 60)",
    "? open_dll({})",
    "? define_c_func(0, \"f\", {{}}, C_INT)",
    "? walk_dir(\".\", -5, 1)",
    "? seek(-1, 0)",
    "? prompt_number(\"? \", {1})",
    "pretty_print(1, 1, 5)",
    "pretty_print(1, 1, {\"x\"})",
    "pretty_print(1, {1}, {2, 2, 0})",
    "pretty_print(1, {1}, {2, 2, 1, 78, 5})",
    "? get(-1)",
    "? get(99)",
    "poke8(allocate(8), 1e30)",
    "poke8(allocate(8), {{1}})",
    "? get({1})",
    "text_color({1})",
    "? head(\"abc\", {1})",
    "? seek(\"\", 0)"
}
run_cases(interpreter[1], cases)
