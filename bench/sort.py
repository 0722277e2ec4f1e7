# Sorting: quicksort and shell sort of the same pseudo-random integers.
import sys

N = 300000

seed = 42


def next_random():
    """Park-Miller generator."""
    global seed
    seed = (seed * 48271) % 2147483647
    return seed % 1000000


def quicksort(data, lo, hi):
    """Sorts data[lo..hi] (inclusive) in place."""
    i, j = lo, hi
    pivot = data[(lo + hi) // 2]
    while i <= j:
        while data[i] < pivot:
            i += 1
        while data[j] > pivot:
            j -= 1
        if i <= j:
            data[i], data[j] = data[j], data[i]
            i += 1
            j -= 1
    if lo < j:
        quicksort(data, lo, j)
    if i < hi:
        quicksort(data, i, hi)


def shell_sort(x):
    n = len(x)
    gap = 1
    while gap < n // 3:
        gap = gap * 3 + 1
    while gap >= 1:
        for i in range(gap, n):
            v = x[i]
            j = i
            while j >= gap and x[j - gap] > v:
                x[j] = x[j - gap]
                j -= gap
            x[j] = v
        gap //= 3
    return x


values = [next_random() for _ in range(N)]

data = list(values)
quicksort(data, 0, len(data) - 1)
shelled = shell_sort(list(values))

for i in range(1, N):
    if data[i - 1] > data[i]:
        print("quicksort: out of order")
        sys.exit(1)
if data != shelled:
    print("shell sort disagrees with quicksort")
    sys.exit(1)

checksum = 0
for i in range(N):
    checksum = (checksum + data[i] * (i + 1)) % 1000003
print("sorted %d values: min %d, median %d, max %d, checksum %d"
      % (N, data[0], data[N // 2 - 1], data[N - 1], checksum))
