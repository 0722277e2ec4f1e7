-- date() agrees with itself: the day of the year and the day of the week
-- follow from the year, month and day; time() is an elapsed-time clock.
sequence d
integer year, leap, yday, wday, m, y, k, j, h
atom t0, t1
constant month_days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}

d = date()
? length(d)
year = d[1] + 1900
? year >= 2000 and d[2] >= 1 and d[2] <= 12 and d[3] >= 1 and d[3] <= 31
? d[4] >= 0 and d[4] <= 23 and d[5] >= 0 and d[5] <= 59 and d[6] >= 0 and d[6] <= 61

leap = remainder(year, 4) = 0 and (remainder(year, 100) != 0 or remainder(year, 400) = 0)
yday = d[3]
for i = 1 to d[2] - 1 do
    yday += month_days[i]
    if i = 2 then
        yday += leap
    end if
end for
? yday = d[8]

-- Zeller's congruence: h = 0 is Saturday; date() counts Sunday as 1.
m = d[2]
y = year
if m < 3 then
    m += 12
    y -= 1
end if
k = remainder(y, 100)
j = floor(y / 100)
h = remainder(d[3] + floor(13 * (m + 1) / 5) + k + floor(k / 4) + floor(j / 4) + 5 * j, 7)
wday = remainder(h + 6, 7) + 1
? wday = d[7]

t0 = time()
system("sleep 0.3", 2)
t1 = time()
? t1 - t0 >= 0.25 and t1 - t0 < 10
? atom(t0)
