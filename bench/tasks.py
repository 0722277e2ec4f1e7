# Two tasks deep in the same recursive function at once: each recurses to the
# bottom and yields there, so every return of one runs while the other's
# activations wait saved. The cost of a return must not grow with the depth
# of the other task.
import sys

DEPTH, ROUNDS = 20000, 100
sys.setrecursionlimit(4 * DEPTH)


def down(n):
    if n == 0:
        yield
        return 0
    r = yield from down(n - 1)
    return 1 + r


total = 0


def job(n):
    global total
    d = yield from down(n)
    total += d


for round in range(1, ROUNDS + 1):
    tasks = [job(DEPTH), job(DEPTH + round)]
    while tasks:
        for t in list(tasks):
            try:
                next(t)
            except StopIteration:
                tasks.remove(t)

print("%d returns" % total)
