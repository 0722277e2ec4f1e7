# The library's value: reading back a literal of about 1 MB (integers,
# doubles, strings with escapes, characters, nested sequences, blanks),
# with the reader of include/values.e written in Python: one character at a
# time through next_char, a recursive read_object, doubles made from their
# digits and an exact power of ten.
seed = 42


def next_random():
    global seed
    seed = (seed * 48271) % 2147483647
    return seed % 1000000


src = ""
pos = -1
ch = -1


def next_char():
    global pos, ch
    pos += 1
    ch = ord(src[pos]) if pos < len(src) else -1


def skip_space():
    while True:
        if ch in (32, 9, 10, 13):
            next_char()
        elif ch == 45 and pos + 1 < len(src) and src[pos + 1] == "-":
            while ch != 10 and ch != -1:
                next_char()
        else:
            return


exact_powers = [1.0]
for i in range(22):
    exact_powers.append(exact_powers[i] * 10)


def is_digit(c):
    return 48 <= c <= 57


def decimal_to_double(text):
    mantissa = digits = scale = after_point = 0
    n, i = len(text), 0
    while i < n:
        c = ord(text[i])
        if c == 46:
            after_point = 1
        elif c in (101, 69):
            break
        else:
            if digits > 0 or c != 48:
                digits += 1
                if digits <= 15:
                    mantissa = mantissa * 10 + c - 48
            scale -= after_point
        i += 1
    if i < n - 1:
        i += 1
        sign = 1
        if text[i] == "-":
            sign = -1
            i += 1
        elif text[i] == "+":
            i += 1
        e = 0
        while i < n:
            if e < 100000:
                e = e * 10 + ord(text[i]) - 48
            i += 1
        scale += sign * e
    if digits <= 15 and -22 <= scale <= 22:
        if scale >= 0:
            return mantissa * exact_powers[scale]
        return mantissa / exact_powers[-scale]
    return float(text)


def read_number():
    negative = False
    if ch in (45, 43):
        negative = ch == 45
        next_char()
    text, integral = [], True
    while is_digit(ch):
        text.append(chr(ch))
        next_char()
    if ch == 46:
        integral = False
        text.append(".")
        next_char()
        if not is_digit(ch):
            return 1, 0
        while is_digit(ch):
            text.append(chr(ch))
            next_char()
    if not text:
        return 1, 0
    if ch in (101, 69):
        integral = False
        text.append(chr(ch))
        next_char()
        if ch in (43, 45):
            text.append(chr(ch))
            next_char()
        if not is_digit(ch):
            return 1, 0
        while is_digit(ch):
            text.append(chr(ch))
            next_char()
    if integral and len(text) <= 9:
        v = 0
        for c in text:
            v = v * 10 + ord(c) - 48
    else:
        v = decimal_to_double("".join(text))
    return 0, -v if negative else v


def escaped(c):
    if c == 110:
        return 10
    if c == 116:
        return 9
    if c == 114:
        return 13
    if c in (92, 34, 39):
        return c
    return -1


def read_object():
    if ch == 123:
        s = []
        next_char()
        skip_space()
        if ch == 125:
            next_char()
            return 0, s
        while True:
            status, x = read_object()
            if status != 0:
                return 1, 0
            s.append(x)
            skip_space()
            if ch == 125:
                next_char()
                return 0, s
            if ch != 44:
                return 1, 0
            next_char()
            skip_space()
    if ch == 34:
        text = []
        while True:
            next_char()
            if ch == 34:
                next_char()
                return 0, text
            if ch == 92:
                next_char()
                c = escaped(ch)
                if c == -1:
                    return 1, 0
                text.append(c)
            elif ch in (10, 13, -1):
                return 1, 0
            else:
                text.append(ch)
    if ch == 39:
        next_char()
        c = ch
        if c == 92:
            next_char()
            c = escaped(ch)
        elif c in (39, 10, 13):
            c = -1
        next_char()
        if c == -1 or ch != 39:
            return 1, 0
        next_char()
        return 0, c
    if ch == -1:
        return -1, 0
    return read_number()


def value(text):
    global src, pos
    src, pos = text, -1
    next_char()
    skip_space()
    return read_object()


parts = ["{"]
length = 1
while length < 1000000:
    r = [next_random() for _ in range(6)]
    piece = "{%d, -%d, %d.25, \"w%d\\n\", {%d, {}}, 'x', %de-3},\n" % tuple(r)
    parts.append(piece)
    length += len(piece)
text = "".join(parts)
text = text[:-2] + "}\n"
status, result = value(text)
check = 0
for e in result:
    check = (check * 31 + e[0] + e[1] + int(e[2] // 1) + len(e[3]) + e[4][0] + e[5] +
             int(e[6] // 1)) % 1000000007
print("%d %d %d %d" % (status, len(text), len(result), check))
