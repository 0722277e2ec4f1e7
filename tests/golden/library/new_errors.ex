-- Wrong arguments to the newer parts of the library: each case runs as a
-- program of its own and shows the first lines of its report (or of its
-- standard error), which name the routine and the argument.
constant interpreter = command_line()
constant cases = {
    "? utf8_encode(5)",
    "? utf8_encode({-1})",
    "? utf8_encode({256})",
    "? utf8_decode({300})",
    "? utf8_decode({{1}})",
    "? unicode_of(-5)",
    "? char_of_unicode(#110000)",
    "? regex_compile(5, 0)",
    "? regex_compile(\"a\", -1)",
    "? regex_compile(\"a\", 1)",
    "? regex_match(\"(\", \"x\")",
    "? regex_match(99, \"x\")",
    "? regex_match(\"a\", 5)",
    "? regex_match(\"a\", {{1}})",
    "? regex_replace(\"a\", \"a\", 0)",
    "? regex_replace(\"a\", \"a\", \"$9\")",
    "regex_free(0)",
    "? json_parse(5)",
    "? json_parse({{}})",
    "puts(1, json_write({1, 2}))",
    "puts(1, json_write(1e308 * 10))",
    "puts(1, json_write({JSON_OBJECT, 99}))",
    "puts(1, json_write({JSON_ARRAY, 1}))",
    "puts(1, json_write(json_object({{1, 2}})))",
    "puts(1, json_write({JSON_ARRAY, {{1.5}}}))",
    "? csv_parse(\"a\", '\"')",
    "? csv_parse(\"a\", {})",
    "? csv_parse(5, ',')",
    "? csv_format({1}, ',')",
    "? csv_number(5)",
    "? make_dir(\"\")",
    "? make_dir(5)",
    "? run_command({})",
    "? run_command({\"ls\", 5})",
    "? run_command(\"\")",
    "? set_env(\"\", \"x\")",
    "? set_env(\"X\", 5)",
    "? file_size({})",
    "? utc_time(\"x\")",
    "? local_time({})",
    "? epoch_of({1, 2})",
    "? format_time(0, \"%Y\", 2)",
    "? format_time({1}, \"%Y\", 0)",
    "? parse_time(5, \"%Y\")",
    "? rand_range(1.5, 2)",
    "? rand_range(3, 1)",
    "? choose({})",
    "? shuffle(5)",
    "? range_by(1, 5, 0)",
    "? range(\"a\", 2)",
    "? tally(5)",
    "? most_common(99, 1)",
    "? most_common(tally({}), -1)",
    "? zlib_compress({256}, 1)",
    "? zlib_compress({1}, 10)",
    "? crc32(\"a\" & {{}})"
}
integer fn, status, at
object line

for i = 1 to length(cases) do
    fn = open("case.ex", "w")
    puts(fn, "include std.e\n" & cases[i] & "\n")
    close(fn)
    system("rm -f ex.err case.out", 2)
    status = system_exec("'" & interpreter[1] & "' case.ex > case.out 2>&1", 2)
    printf(1, "%s\n  status %d: ", {cases[i], status})
    fn = open("ex.err", "r")
    if fn = -1 then
        fn = open("case.out", "r")
    end if
    for n = 1 to 2 do
        line = gets(fn)
        if atom(line) then
            exit
        end if
        at = match(".e:", line)
        if at then
            at = match(" in ", line)
            line = line[at + 1..$]
        end if
        puts(1, line)
    end for
    close(fn)
end for
