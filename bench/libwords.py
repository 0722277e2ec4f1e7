# The library's map: counting 10^6 words (drawn from 20 000 distinct ones),
# with the hash table of include/map.e written in Python: a power-of-two
# count of buckets, each a list of keys beside a list of values searched in
# turn, growing fourfold past two entries a bucket, the same hash of a word.
WORDS, DISTINCT = 1000000, 20000

seed = 42


def next_random():
    global seed
    seed = (seed * 48271) % 2147483647
    return seed % 1000000


def word_hash(s):
    h = len(s)
    for c in s:
        h = (h * 31 + ord(c)) & 0x3FFFFF
    return h


class Map:
    def __init__(self):
        self.keys = [[] for _ in range(16)]
        self.values = [[] for _ in range(16)]
        self.size = 0

    def find(self, keys, key):
        for i, k in enumerate(keys):
            if k == key:
                return i
        return -1

    def grow(self):
        old_keys, old_values = self.keys, self.values
        n = 4 * len(old_keys)
        self.keys = [[] for _ in range(n)]
        self.values = [[] for _ in range(n)]
        for keys, values in zip(old_keys, old_values):
            for k, v in zip(keys, values):
                b = word_hash(k) & (n - 1)
                self.keys[b].append(k)
                self.values[b].append(v)

    def put(self, key, value):
        b = word_hash(key) & (len(self.keys) - 1)
        i = self.find(self.keys[b], key)
        if i >= 0:
            self.values[b][i] = value
            return
        self.keys[b].append(key)
        self.values[b].append(value)
        self.size += 1
        if self.size > 2 * len(self.keys):
            self.grow()

    def get(self, key, default):
        b = word_hash(key) & (len(self.keys) - 1)
        i = self.find(self.keys[b], key)
        return self.values[b][i] if i >= 0 else default


vocabulary = []
for _ in range(DISTINCT):
    n = 2 + next_random() % 7
    vocabulary.append("".join(chr(97 + next_random() % 26) for _ in range(n)))

counts = Map()
for _ in range(WORDS):
    w = vocabulary[next_random() % DISTINCT]
    counts.put(w, counts.get(w, 0) + 1)

most = check = 0
for word in vocabulary:
    w = counts.get(word, 0)
    most = max(most, w)
    check = (check * 31 + w) % 1000000007
print("%d %d %d" % (counts.size, most, check))
