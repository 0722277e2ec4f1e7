# Sequence building: append, concatenation, nested pairs and slices, rebuilt each round.

ROUNDS, N = 200, 50000


def build_round(n):
    flat = []
    for i in range(1, n + 1):
        flat.append((i * 7) % 1000)
    pairs = []
    for i in range(1, n + 1):
        pairs.append([i, flat[i - 1]])
    joined = []
    for i in range(1, n + 1, 100):
        joined += flat[i - 1:i + 49]
    total = len(flat) + len(pairs) + len(joined)
    for i in range(len(joined)):
        total += joined[i]
    for i in range(1, n + 1, 1000):
        window = pairs[i - 1:i + 9]
        total += window[9][1] + len(window)
    return total


checksum = 0
for r in range(1, ROUNDS + 1):
    checksum = (checksum + build_round(N) + r) % 1000003
print("checksum %d" % checksum)
