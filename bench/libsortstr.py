# The library's sort on text: a stable merge sort of 10^5 pseudo-random words
# (the same algorithm as include/sort.e: insertion-sorted runs of 8, then
# merges between two buffers).
N = 100000
RUN = 8

seed = 42


def next_random():
    global seed
    seed = (seed * 48271) % 2147483647
    return seed % 1000000


def merge_sort(s):
    n = len(s)
    lo = 0
    while lo < n:
        hi = min(lo + RUN, n)
        for p in range(lo + 1, hi):
            x = s[p]
            j = p - 1
            while j >= lo and s[j] > x:
                s[j + 1] = s[j]
                j -= 1
            s[j + 1] = x
        lo += RUN
    a, b = s, [0] * n
    width = RUN
    while width < n:
        lo = 0
        while lo < n:
            mid = lo + width
            hi = min(mid + width, n)
            if mid >= n:
                b[lo:n] = a[lo:n]
            else:
                i, j, k = lo, mid, lo
                x, y = a[i], a[j]
                while True:
                    if x <= y:
                        b[k] = x
                        k += 1
                        i += 1
                        if i >= mid:
                            b[k:hi] = a[j:hi]
                            break
                        x = a[i]
                    else:
                        b[k] = y
                        k += 1
                        j += 1
                        if j >= hi:
                            b[k:hi] = a[i:mid]
                            break
                        y = a[j]
            lo += 2 * width
        a, b = b, a
        width *= 2
    return a


words = []
for _ in range(N):
    n = 3 + next_random() % 8
    words.append("".join(chr(97 + next_random() % 26) for _ in range(n)))
words = merge_sort(words)
check = 0
for i in range(0, N, 100):
    for c in words[i]:
        check = (check * 31 + ord(c)) % 1000000007
print("%s %s %d" % (words[0], words[N - 1], check))
