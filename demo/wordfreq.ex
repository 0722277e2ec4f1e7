-- Word frequency: counts the words of a text file (or of a built-in text) and lists the commonest.

constant SAMPLE =
    "The quick brown fox jumps over the lazy dog. The dog sleeps; the fox\n" &
    "runs on, over the hill and over the river, and the dog does not care.\n" &
    "A fox is quick, a dog is lazy, and the hill is green.\n"

constant TOP = 10

function is_letter(integer c)
    return (c >= 'a' and c <= 'z') or (c >= 'A' and c <= 'Z') or c = '\''
end function

function lower(sequence word)
    for i = 1 to length(word) do
        if word[i] >= 'A' and word[i] <= 'Z' then
            word[i] += 'a' - 'A'
        end if
    end for
    return word
end function

-- The words of a text, in lower case, in the order they appear.
function split_words(sequence text)
    sequence words, word
    words = {}
    word = ""
    for i = 1 to length(text) do
        if is_letter(text[i]) then
            word &= text[i]
        elsif length(word) then
            words = append(words, lower(word))
            word = ""
        end if
    end for
    if length(word) then
        words = append(words, lower(word))
    end if
    return words
end function

-- The whole of a file as one string, or -1 when it cannot be opened.
function read_file(sequence file_name)
    integer fn
    object line
    sequence text
    fn = open(file_name, "r")
    if fn = -1 then
        return -1
    end if
    text = ""
    while 1 do
        line = gets(fn)
        if atom(line) then
            exit
        end if
        text &= line
    end while
    close(fn)
    return text
end function

sequence args, words, distinct, counts, order
object text
integer k, tmp, j

args = command_line()
if length(args) >= 3 then
    text = read_file(args[3])
    if atom(text) then
        printf(2, "wordfreq: cannot open %s\n", {args[3]})
        abort(1)
    end if
else
    text = SAMPLE
end if

-- Count each distinct word.
words = split_words(text)
distinct = {}
counts = {}
for i = 1 to length(words) do
    k = find(words[i], distinct)
    if k then
        counts[k] += 1
    else
        distinct = append(distinct, words[i])
        counts = append(counts, 1)
    end if
end for

-- Order the word numbers by count, highest first, then alphabetically (insertion sort).
order = {}
for i = 1 to length(distinct) do
    order = append(order, i)
end for
for i = 2 to length(order) do
    tmp = order[i]
    j = i - 1
    while j >= 1 do
        if counts[order[j]] > counts[tmp] or
           (counts[order[j]] = counts[tmp] and compare(distinct[order[j]], distinct[tmp]) < 0) then
            exit
        end if
        order[j + 1] = order[j]
        j -= 1
    end while
    order[j + 1] = tmp
end for

printf(1, "%d words, %d distinct\n", {length(words), length(distinct)})
for i = 1 to length(order) do
    if i > TOP then
        exit
    end if
    k = order[i]
    printf(1, "%-12s %4d %s\n", {distinct[k], counts[k], repeat('*', counts[k])})
end for
