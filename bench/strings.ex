-- String building: format numbers into a long text, then scan and search it.

constant ROUNDS = 35, N = 20000

function build_text(integer n)
    sequence text
    text = ""
    for i = 1 to n do
        text &= sprintf("%d:%x,", {i, i * 3})
        if remainder(i, 10) = 0 then
            text &= "\n"
        end if
    end for
    return text
end function

-- Upper-case copy of a text, one character at a time.
function to_upper(sequence text)
    integer c
    for i = 1 to length(text) do
        c = text[i]
        if c >= 'a' and c <= 'z' then
            text[i] = c - 32
        end if
    end for
    return text
end function

function count_char(sequence text, integer c)
    integer count
    count = 0
    for i = 1 to length(text) do
        if text[i] = c then
            count += 1
        end if
    end for
    return count
end function

function count_matches(sequence pattern, sequence text)
    integer count, at
    count = 0
    at = match(pattern, text)
    while at do
        count += 1
        at = match_from(pattern, text, at + 1)
    end while
    return count
end function

sequence text, upper
integer checksum
checksum = 0
for r = 1 to ROUNDS do
    text = build_text(N)
    upper = to_upper(text)
    checksum += length(text) + count_char(upper, 'A')
    checksum += count_matches("99", text)
end for
printf(1, "checksum %d\n", checksum)
