# Regular expressions with Python's re: every match of a pattern with eight
# groups in a log of about 7 MB, the groups' texts read back, then every run
# of digits replaced.
import re

seed = 42


def next_random(n):
    global seed
    seed = (seed * 48271) % 2147483647
    return seed % n


parts = []
for i in range(110000):
    parts.append("2024-%02d-%02d %02d:%02d:%02d user%d@host%d.ru GET /page/%d %d\n" % (
        next_random(12) + 1, next_random(28) + 1, next_random(24), next_random(60),
        next_random(60), next_random(1000), next_random(50), next_random(100000),
        200 + next_random(300)))
text = "".join(parts)
line_pattern = re.compile(r"(\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+) (\w+)@(\w+)\.ru")
count = 0
seconds = 0
users = 0
for m in line_pattern.finditer(text):
    count += 1
    seconds += int(m.group(6))
    users += len(m.group(7))
replaced = re.sub(r"\d+", "#", text)
print("%d %d %d %d %d" % (len(text), count, seconds, users, len(replaced)))
