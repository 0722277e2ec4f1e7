-- Time: the epoch and the clocks, UTC and local broken-down time (TZ is
-- set for the local one), formatting and parsing, Russian names.
include std.e

procedure show(object x)
    puts(1, repr(x) & "\n")
end procedure

show(utc_time(0))
show(utc_time(1700000000.25))
show(utc_time(-86400 * 365))
show(utc_time(951782400))
show(utc_time(253402300799))
show(epoch_of(utc_time(1700000000)))
show(epoch_of({2024, 2, 29, 12, 0, 0.5, 0, 0, 3600, ""}))

puts(1, "-- local time\n")
show(set_env("TZ", "Europe/Berlin"))
show(local_time(1700000000))
show(local_time(1688205600))
show(set_env("TZ", "UTC"))
show(local_time(0))

puts(1, "-- clocks\n")
atom a, b
a = monotonic_time()
b = monotonic_time()
show(b >= a)
show(epoch_time() > 1700000000)
show(epoch_time() != floor(epoch_time()) or epoch_time() != floor(epoch_time()))

puts(1, "-- formatting\n")
sequence t
t = utc_time(1700000000.25)
show(format_time(t, "%Y-%m-%d %H:%M:%S.%f %z %Z", NAMES_ENGLISH))
show(format_time(t, "%a %A %b %B %h %j %u %y %e %I%p %s %F %T %%%n", NAMES_ENGLISH))
show(format_time(t, "%A, %d %B %Y г. (%OB, %b, %a)", NAMES_RUSSIAN))
show(format_time(utc_time(0), "%e %B|%q|%", NAMES_RUSSIAN))
show(format_time(1700000000, "%F %T %Z", NAMES_ENGLISH))
show(format_time(t, "", NAMES_ENGLISH))

puts(1, "-- parsing\n")
show(parse_time("2023-11-14 22:13:20", "%Y-%m-%d %H:%M:%S"))
show(epoch_of(parse_time("14 ноября 2023 22:13:20.5 +03:00", "%d %B %Y %H:%M:%S.%f %z")))
show(epoch_of(parse_time("Tue, 14 Nov 2023 22:13:20 GMT", "%a, %d %b %Y %H:%M:%S %Z")))
show(epoch_of(parse_time("14 НОЯ 23  10:13 pm", "%d %b %y %I:%M %p")))
show(epoch_of(parse_time("2023-11-14T22:13:20Z", "%FT%T%z")))
show(epoch_of(parse_time("1 январь 2000", "%d %B %Y")))
constant wrong = {{"", "%Y"}, {"2023-13-01", "%Y-%m-%d"}, {"2023-01-32", "%Y-%m-%d"}, {"25:00", "%H:%M"},
                  {"2023x", "%Y"}, {"2023", "%Y-%m"}, {"abc", "%b"}, {"12", "%Q"}, {"+x", "%z"}}
for i = 1 to length(wrong) do
    show(parse_time(wrong[i][1], wrong[i][2]))
end for
show(set_env("TZ", "Europe/Moscow"))
show(parse_time("2023-11-14 22:13", "%Y-%m-%d %H:%M"))
