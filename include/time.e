-- Time: seconds since the epoch (1970-01-01 00:00:00 UTC) with a fraction,
-- a monotonic clock for measuring, broken-down local and UTC time,
-- formatting and parsing with strftime-style patterns, in English or with
-- Russian month and day names.
--
-- The built-in time() is seconds of the process's elapsed-time clock since
-- an arbitrary point (only differences mean anything), and date() is
-- {years since 1900, month, day, hour, minute, second, day of the week
-- with Sunday as 1, day of the year} of the local time.

include dll.e
include text.e
include utf8.e

-- A broken-down time: {year, month, day, hour, minute, second, day of the
-- week (1 Monday ... 7 Sunday), day of the year (1 ... 366), offset from
-- UTC in seconds (east positive), zone name}; the second may hold a fraction.
global constant T_YEAR = 1, T_MONTH = 2, T_DAY = 3, T_HOUR = 4, T_MINUTE = 5, T_SECOND = 6,
                T_WEEKDAY = 7, T_YEARDAY = 8, T_OFFSET = 9, T_ZONE = 10
global constant В_ГОД = T_YEAR, В_МЕСЯЦ = T_MONTH, В_ДЕНЬ = T_DAY, В_ЧАС = T_HOUR,
                В_МИНУТА = T_MINUTE, В_СЕКУНДА = T_SECOND, В_ДЕНЬ_НЕДЕЛИ = T_WEEKDAY,
                В_ДЕНЬ_ГОДА = T_YEARDAY, В_СДВИГ = T_OFFSET, В_ПОЯС = T_ZONE
-- The names format_time writes.
global constant NAMES_ENGLISH = 0, NAMES_RUSSIAN = 1
global constant НАЗВАНИЯ_АНГЛИЙСКИЕ = NAMES_ENGLISH, НАЗВАНИЯ_РУССКИЕ = NAMES_RUSSIAN

constant MONTHS = {
    {"January", "February", "March", "April", "May", "June", "July", "August",
     "September", "October", "November", "December"},
    {"январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август",
     "сентябрь", "октябрь", "ноябрь", "декабрь"}},
    MONTHS_OF = {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа",
                 "сентября", "октября", "ноября", "декабря"},
    MONTHS_SHORT = {
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"}},
    DAYS = {
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье"}},
    DAYS_SHORT = {
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"}}

-- The Russian names as CP866 text however this file was read (as UTF-8 or
-- byte for byte, as QXENCODING=cp866 reads it).
function as_text(sequence names)
    for i = 1 to length(names) do
        names[i] = text_of_bytes(names[i])
    end for
    return names
end function
constant RUSSIAN = {as_text(MONTHS[2]), as_text(MONTHS_OF), as_text(MONTHS_SHORT[2]),
                    as_text(DAYS[2]), as_text(DAYS_SHORT[2])}
sequence months, months_of, months_short, days, days_short
months = {MONTHS[1], RUSSIAN[1]}
months_of = RUSSIAN[2]
months_short = {MONTHS_SHORT[1], RUSSIAN[3]}
days = {DAYS[1], RUSSIAN[4]}
days_short = {DAYS_SHORT[1], RUSSIAN[5]}

atom libc
libc = open_dll("libc.so.6")
constant clock_gettime_ = define_c_func(libc, "clock_gettime", {C_INT, C_POINTER}, C_INT),
         localtime_r_ = define_c_func(libc, "localtime_r", {C_POINTER, C_POINTER}, C_POINTER),
         tzset_ = define_c_proc(libc, "tzset", {}),
         CLOCK_REALTIME = 0, CLOCK_MONOTONIC = 1
atom scratch
scratch = allocate(16 + 64)

function clock_now(integer clock)
    if c_func(clock_gettime_, {clock, scratch}) then
    end if
    return peek8s(scratch) + peek8s(scratch + 8) / 1e9
end function

-- Seconds since the epoch, with a fraction (microseconds or finer).
global function epoch_time()
    return clock_now(CLOCK_REALTIME)
end function

global function время_эпохи()
    return epoch_time()
end function

-- Seconds of a clock that never jumps back (not even when the system's
-- time is set), from an arbitrary point: for measuring how long things take.
global function monotonic_time()
    return clock_now(CLOCK_MONOTONIC)
end function

global function монотонное_время()
    return monotonic_time()
end function

type broken_down(object t)
    if sequence(t) then
        if length(t) = 10 then
            for i = 1 to 9 do
                if not atom(t[i]) then
                    return 0
                end if
            end for
            return sequence(t[10])
        end if
    end if
    return 0
end type

type time_or_seconds(object t)
    if atom(t) then
        return 1
    end if
    return broken_down(t)
end type

-- Days since 1970-01-01 of a date of the Gregorian calendar.
function days_from_civil(integer y, integer m, integer d)
    integer era, yoe, doy, doe
    if m <= 2 then
        y -= 1
    end if
    era = floor(y / 400)
    yoe = y - era * 400
    if m > 2 then
        doy = floor((153 * (m - 3) + 2) / 5) + d - 1
    else
        doy = floor((153 * (m + 9) + 2) / 5) + d - 1
    end if
    doe = yoe * 365 + floor(yoe / 4) - floor(yoe / 100) + doy
    return era * 146097 + doe - 719468
end function

function leap(integer y)
    return (remainder(y, 4) = 0 and remainder(y, 100) != 0) or remainder(y, 400) = 0
end function

-- The broken-down UTC time of a number of seconds, with a given offset and zone.
function civil(atom t, integer offset, sequence zone)
    atom whole, fraction
    integer days, secs, z, era, doe, yoe, doy, mp, y, m, d
    t += offset
    whole = floor(t)
    fraction = t - whole
    days = floor(whole / 86400)
    secs = whole - days * 86400
    z = days + 719468
    era = floor(z / 146097)
    doe = z - era * 146097
    yoe = floor((doe - floor(doe / 1460) + floor(doe / 36524) - floor(doe / 146096)) / 365)
    y = yoe + era * 400
    doy = doe - (365 * yoe + floor(yoe / 4) - floor(yoe / 100))
    mp = floor((5 * doy + 2) / 153)
    d = doy - floor((153 * mp + 2) / 5) + 1
    if mp < 10 then
        m = mp + 3
    else
        m = mp - 9
    end if
    if m <= 2 then
        y += 1
    end if
    return {y, m, d, floor(secs / 3600), floor(remainder(secs, 3600) / 60),
            remainder(secs, 60) + fraction, remainder(days + 3, 7) + 1 + 7 * (remainder(days + 3, 7) < 0),
            days - days_from_civil(y, 1, 1) + 1, offset, zone}
end function

-- The broken-down UTC time of seconds since the epoch.
global function utc_time(atom t)
    return civil(t, 0, "UTC")
end function

global function всемирное_время(atom t)
    return utc_time(t)
end function

-- The broken-down local time (in the zone of TZ or the system's) of seconds since the epoch.
global function local_time(atom t)
    atom cell, tm
    cell = scratch
    tm = scratch + 16
    poke8(cell, floor(t))
    c_proc(tzset_, {})  -- TZ may have changed since the last call
    if c_func(localtime_r_, {cell, tm}) = 0 then
        return civil(t, 0, "UTC")
    end if
    return civil(t, peek8s(tm + 40), peek_string(peek8u(tm + 48)))
end function

global function местное_время(atom t)
    return local_time(t)
end function

-- The seconds since the epoch of a broken-down time (its year, month, day,
-- hour, minute, second and offset; the day of the week and of the year are
-- not read).
global function epoch_of(broken_down t)
    return (days_from_civil(t[T_YEAR], t[T_MONTH], t[T_DAY]) * 86400
            + t[T_HOUR] * 3600 + t[T_MINUTE] * 60 + t[T_SECOND]) - t[T_OFFSET]
end function

global function секунды_эпохи(broken_down t)
    return epoch_of(t)
end function

function two(integer n)
    return sprintf("%02d", n)
end function

function offset_text(integer offset)
    sequence sign
    sign = "+"
    if offset < 0 then
        sign = "-"
        offset = -offset
    end if
    return sign & two(floor(offset / 3600)) & two(remainder(floor(offset / 60), 60))
end function

type names_choice(object n)
    return integer(n) and (equal(n, 0) or equal(n, 1))
end type

-- A time written by a pattern: %Y year, %y its last two digits, %m month,
-- %d day, %e day with a blank for a leading zero, %H hour, %I hour 1 to 12,
-- %p AM or PM, %M minute, %S second, %f microseconds, %j day of the year,
-- %u day of the week 1 to 7 (Monday 1), %a and %A the day's short and full
-- name, %b and %B the month's short and full name (with Russian names %B is
-- the form of a date, "января", and %OB the month alone, "январь"), %z the
-- offset (+0300), %Z the zone, %s seconds since the epoch, %F %Y-%m-%d,
-- %T %H:%M:%S, %n a line end, %% a percent sign. t is a broken-down time,
-- or seconds since the epoch (then in local time).
global function format_time(time_or_seconds t, sequence pattern, names_choice names)
    sequence out
    integer c, i, lang, alternative, second
    if atom(t) then
        t = local_time(t)
    end if
    lang = names + 1
    second = floor(t[T_SECOND])
    out = {}
    i = 1
    while i <= length(pattern) do
        c = pattern[i]
        if c != '%' or i = length(pattern) then
            out &= c
            i += 1
        else
            i += 1
            c = pattern[i]
            alternative = 0
            if c = 'O' and i < length(pattern) then
                alternative = 1
                i += 1
                c = pattern[i]
            end if
            if c = 'Y' then
                out &= sprintf("%d", t[T_YEAR])
            elsif c = 'y' then
                out &= two(remainder(t[T_YEAR], 100))
            elsif c = 'm' then
                out &= two(t[T_MONTH])
            elsif c = 'd' then
                out &= two(t[T_DAY])
            elsif c = 'e' then
                out &= sprintf("%2d", t[T_DAY])
            elsif c = 'H' then
                out &= two(t[T_HOUR])
            elsif c = 'I' then
                out &= two(remainder(t[T_HOUR] + 11, 12) + 1)
            elsif c = 'p' then
                if t[T_HOUR] < 12 then
                    out &= "AM"
                else
                    out &= "PM"
                end if
            elsif c = 'M' then
                out &= two(t[T_MINUTE])
            elsif c = 'S' then
                out &= two(second)
            elsif c = 'f' then
                out &= sprintf("%06d", floor((t[T_SECOND] - second) * 1e6 + 0.5) - (floor((t[T_SECOND] - second) * 1e6 + 0.5) = 1000000))
            elsif c = 'j' then
                out &= sprintf("%03d", t[T_YEARDAY])
            elsif c = 'u' then
                out &= sprintf("%d", t[T_WEEKDAY])
            elsif c = 'a' then
                out &= days_short[lang][t[T_WEEKDAY]]
            elsif c = 'A' then
                out &= days[lang][t[T_WEEKDAY]]
            elsif c = 'b' or c = 'h' then
                out &= months_short[lang][t[T_MONTH]]
            elsif c = 'B' then
                if lang = 2 and not alternative then
                    out &= months_of[t[T_MONTH]]
                else
                    out &= months[lang][t[T_MONTH]]
                end if
            elsif c = 'z' then
                out &= offset_text(t[T_OFFSET])
            elsif c = 'Z' then
                out &= t[T_ZONE]
            elsif c = 's' then
                out &= sprintf("%d", floor(epoch_of(t)))
            elsif c = 'F' then
                out &= sprintf("%d-%s-%s", {t[T_YEAR], two(t[T_MONTH]), two(t[T_DAY])})
            elsif c = 'T' then
                out &= two(t[T_HOUR]) & ':' & two(t[T_MINUTE]) & ':' & two(second)
            elsif c = 'n' then
                out &= '\n'
            elsif c = '%' then
                out &= '%'
            else
                out &= '%' & c
            end if
            i += 1
        end if
    end while
    return out
end function

global function форматировать_время(time_or_seconds t, sequence pattern, names_choice names)
    return format_time(t, pattern, names)
end function

-- The parser's place in the text.
sequence ptext
integer pat

function digits(integer most)
    -- a number of at most that many digits, or -1
    integer v, k
    v = 0
    k = 0
    while pat <= length(ptext) and k < most do
        if ptext[pat] < '0' or ptext[pat] > '9' then
            exit
        end if
        v = v * 10 + ptext[pat] - '0'
        pat += 1
        k += 1
    end while
    if k = 0 then
        return -1
    end if
    return v
end function

function digits_value(sequence d)
    atom v
    v = 0
    for i = 1 to length(d) do
        v = v * 10 + d[i] - '0'
    end for
    return v
end function

function name_index(sequence tables)
    -- the longest name of the tables that the text has here (any case): its number
    integer best, best_length
    sequence name, here
    best = -1
    best_length = 0
    for t = 1 to length(tables) do
        for k = 1 to length(tables[t]) do
            name = lower(tables[t][k])
            if length(name) > best_length and pat + length(name) - 1 <= length(ptext) then
                here = lower(ptext[pat..pat + length(name) - 1])
                if equal(here, name) then
                    best = k
                    best_length = length(name)
                end if
            end if
        end for
    end for
    pat += best_length
    return best
end function

-- The broken-down time a text holds, read by a pattern of format_time's
-- directives (%Y %y %m %d %e %H %I %p %M %S %f %b %B %h %a %A %z %Z %F %T
-- %%; month and day names in English or Russian, any case); a blank in
-- the pattern takes any run of blanks. Without %z the time is local.
-- -1 when the text does not fit the pattern.
global function parse_time(sequence s, sequence pattern)
    integer c, i, v, pm, has_pm, has_offset, sign
    sequence t, expanded
    atom guess
    ptext = s
    pat = 1
    t = {1900, 1, 1, 0, 0, 0, 1, 1, 0, ""}
    pm = 0
    has_pm = 0
    has_offset = 0
    expanded = {}
    i = 1
    while i <= length(pattern) do
        if pattern[i] = '%' and i < length(pattern) then
            if pattern[i + 1] = 'F' then
                expanded &= "%Y-%m-%d"
            elsif pattern[i + 1] = 'T' then
                expanded &= "%H:%M:%S"
            else
                expanded &= pattern[i..i + 1]
            end if
            i += 2
        else
            expanded &= pattern[i]
            i += 1
        end if
    end while
    pattern = expanded
    i = 1
    while i <= length(pattern) do
        c = pattern[i]
        if c = ' ' then
            while pat <= length(ptext) and find(ptext[pat], " \t") do
                pat += 1
            end while
            i += 1
        elsif c != '%' or i = length(pattern) then
            if pat > length(ptext) then
                return -1
            elsif ptext[pat] != c then
                return -1
            end if
            pat += 1
            i += 1
        else
            c = pattern[i + 1]
            i += 2
            if c = 'O' and i <= length(pattern) then
                c = pattern[i]
                i += 1
            end if
            v = 0
            if c = 'Y' then
                v = digits(4)
                t[T_YEAR] = v
            elsif c = 'y' then
                v = digits(2)
                t[T_YEAR] = 1900 + v + 100 * (v < 69)
            elsif c = 'm' then
                v = digits(2)
                t[T_MONTH] = v
                if v < 1 or v > 12 then
                    return -1
                end if
            elsif c = 'd' or c = 'e' then
                if pat <= length(ptext) and ptext[pat] = ' ' then
                    pat += 1
                end if
                v = digits(2)
                t[T_DAY] = v
            elsif c = 'H' or c = 'I' then
                v = digits(2)
                t[T_HOUR] = v
            elsif c = 'M' then
                v = digits(2)
                t[T_MINUTE] = v
            elsif c = 'S' then
                v = digits(2)
                t[T_SECOND] = v
            elsif c = 'f' then
                v = pat
                if digits(9) = -1 then
                    return -1
                end if
                t[T_SECOND] += (digits_value(ptext[v..pat - 1])) / power(10, pat - v)
                v = 0
            elsif c = 'p' then
                v = name_index({{"AM", "PM"}})
                has_pm = 1
                pm = (v = 2)
            elsif c = 'b' or c = 'B' or c = 'h' then
                v = name_index({months[1], months[2], months_of, months_short[1], months_short[2]})
                t[T_MONTH] = v
            elsif c = 'a' or c = 'A' then
                v = name_index({days[1], days[2], days_short[1], days_short[2]})
            elsif c = 'z' then
                has_offset = 1
                if pat <= length(ptext) and ptext[pat] = 'Z' then
                    pat += 1
                elsif pat <= length(ptext) and find(ptext[pat], "+-") then
                    sign = 1 - 2 * (ptext[pat] = '-')
                    pat += 1
                    v = digits(2)
                    if v < 0 then
                        return -1
                    end if
                    t[T_OFFSET] = v * 3600
                    if pat <= length(ptext) and ptext[pat] = ':' then
                        pat += 1
                    end if
                    v = digits(2)
                    if v >= 0 then
                        t[T_OFFSET] += v * 60
                    end if
                    t[T_OFFSET] *= sign
                    v = 0
                else
                    return -1
                end if
            elsif c = 'Z' then
                v = pat
                while pat <= length(ptext) and ((ptext[pat] >= 'A' and ptext[pat] <= 'Z') or (ptext[pat] >= 'a' and ptext[pat] <= 'z')) do
                    pat += 1
                end while
                t[T_ZONE] = ptext[v..pat - 1]
                v = 0
            elsif c = '%' then
                if pat > length(ptext) then
                    return -1
                elsif ptext[pat] != '%' then
                    return -1
                end if
                pat += 1
            else
                return -1
            end if
            if v = -1 then
                return -1
            end if
        end if
    end while
    if pat <= length(ptext) then
        return -1
    end if
    if has_pm then
        t[T_HOUR] = remainder(t[T_HOUR], 12) + 12 * pm
    end if
    if t[T_DAY] < 1 or t[T_DAY] > 31 or t[T_HOUR] > 23 or t[T_MINUTE] > 59 or t[T_SECOND] >= 61 then
        return -1
    elsif t[T_DAY] > 30 + remainder(t[T_MONTH] + floor(t[T_MONTH] / 8), 2) then
        return -1  -- the 31st of a short month
    elsif t[T_MONTH] = 2 and t[T_DAY] > 28 + leap(t[T_YEAR]) then
        return -1
    end if
    if has_offset then
        return civil(epoch_of(t), t[T_OFFSET], t[T_ZONE])
    end if
    -- local: the offset in force at that moment
    guess = epoch_of(t)
    expanded = local_time(guess)
    guess -= expanded[T_OFFSET]
    expanded = local_time(guess)
    guess = epoch_of(t) - expanded[T_OFFSET]
    expanded = local_time(guess)
    expanded[T_SECOND] = t[T_SECOND]  -- keeps a fraction exactly as written
    return expanded
end function

global function разобрать_время(sequence s, sequence pattern)
    return parse_time(s, pattern)
end function
