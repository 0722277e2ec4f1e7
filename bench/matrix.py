# Nested-sequence updates: integer matrix products accumulated cell by cell.

N, ROUNDS = 150, 8


def make_matrix(n, salt):
    m = [[0] * n for _ in range(n)]
    for i in range(n):
        for j in range(n):
            m[i][j] = ((i + 1) * (j + 1) + salt * (i + 1) + (j + 1)) % 17
    return m


def multiply(a, b):
    """c = a * b, each result cell updated in place as the products are added."""
    n = len(a)
    c = [[0] * n for _ in range(n)]
    for i in range(n):
        for k in range(n):
            aik = a[i][k]
            for j in range(n):
                c[i][j] += aik * b[k][j]
    return c


def reduce(m, modulus):
    """Keeps the entries small so that the next product stays in integers."""
    for i in range(len(m)):
        for j in range(len(m[i])):
            m[i][j] = m[i][j] % modulus
    return m


a = make_matrix(N, 1)
b = make_matrix(N, 5)
for _ in range(ROUNDS):
    a = reduce(multiply(a, b), 101)
trace_sum = 0
for i in range(N):
    trace_sum += a[i][i] * (i + 1)
print("trace %d, corners %d %d %d %d" % (trace_sum, a[0][0], a[0][N - 1], a[N - 1][0], a[N - 1][N - 1]))
