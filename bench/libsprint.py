# The library's sprint: writing a nested sequence of 100 000 records
# (integers, doubles, text, nested sequences) as text, with the writer of
# include/values.e written in Python: integers with %d, a double with %.15g
# when that reads back the same, else %.17g, and text as its character
# codes (Ostrune's text is a sequence of character codes).
N = 100000


def double_text(x):
    if x < 0:
        return "-" + double_text(-x)
    text = "%.15g" % x
    if "n" in text:
        return text
    if float(text) == x:
        return text
    return "%.17g" % x


def sprint(x, out):
    if isinstance(x, int):
        out.append("%d" % x)
        return
    if isinstance(x, float):
        out.append(double_text(x))
        return
    out.append("{")
    last = len(x) - 1
    for i, e in enumerate(x):
        if isinstance(e, int):
            out.append("%d" % e)
        elif isinstance(e, float):
            out.append(double_text(e))
        else:
            sprint(e, out)
        if i < last:
            out.append(",")
    out.append("}")


word = [119, 111, 114, 100]
data = []
for i in range(1, N + 1):
    eighth = i / 8
    if eighth == int(eighth):
        eighth = int(eighth)
    data.append([i, eighth, word, [-i, [], [i * 3]], 1 if i == 1 else 1 / i])
out = []
sprint(data, out)
text = "".join(out)
check = 0
for i in range(0, len(text), 97):
    check = (check * 31 + ord(text[i])) % 1000000007
print("%d %d" % (len(text), check))
