# Integer loops: count the primes up to a limit by trial division.

LIMIT = 1000000


def count_primes(limit):
    count = 0
    for n in range(2, limit + 1):
        is_prime = 1
        d = 2
        while d * d <= n:
            if n % d == 0:
                is_prime = 0
                break
            d += 1
        count += is_prime
    return count


print("primes up to %d: %d" % (LIMIT, count_primes(LIMIT)))
