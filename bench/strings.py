# String building: format numbers into a long text, then scan and search it.

ROUNDS, N = 35, 20000


def build_text(n):
    text = ""
    for i in range(1, n + 1):
        text += "%d:%X," % (i, i * 3)
        if i % 10 == 0:
            text += "\n"
    return text


def to_upper(text):
    """Upper-case copy of a text, one character at a time."""
    out = []
    for ch in text:
        c = ord(ch)
        if 97 <= c <= 122:
            c -= 32
        out.append(chr(c))
    return "".join(out)


def count_char(text, c):
    count = 0
    for i in range(len(text)):
        if text[i] == c:
            count += 1
    return count


def count_matches(pattern, text):
    count = 0
    at = text.find(pattern)
    while at >= 0:
        count += 1
        at = text.find(pattern, at + 1)
    return count


checksum = 0
for _ in range(ROUNDS):
    text = build_text(N)
    upper = to_upper(text)
    checksum += len(text) + count_char(upper, "A")
    checksum += count_matches("99", text)
print("checksum %d" % checksum)
