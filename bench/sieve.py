# Sequence element updates: the sieve of Eratosthenes, run several times.
import math

LIMIT, ROUNDS = 1000000, 20


def sieve(limit):
    composite = [0] * (limit + 1)
    root = math.isqrt(limit)
    count = 0
    for i in range(2, limit + 1):
        if not composite[i]:
            count += 1
            if i <= root:
                j = i * i
                while j <= limit:
                    composite[j] = 1
                    j += i
    return count


for _ in range(ROUNDS):
    count = sieve(LIMIT)
print("primes up to %d: %d" % (LIMIT, count))
