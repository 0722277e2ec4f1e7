-- Nested-sequence updates: integer matrix products accumulated cell by cell.

constant N = 150, ROUNDS = 8

function make_matrix(integer n, integer salt)
    sequence m
    m = repeat(repeat(0, n), n)
    for i = 1 to n do
        for j = 1 to n do
            m[i][j] = remainder(i * j + salt * i + j, 17)
        end for
    end for
    return m
end function

-- c = a * b, each result cell updated in place as the products are added.
function multiply(sequence a, sequence b)
    sequence c
    integer n, aik
    n = length(a)
    c = repeat(repeat(0, n), n)
    for i = 1 to n do
        for k = 1 to n do
            aik = a[i][k]
            for j = 1 to n do
                c[i][j] += aik * b[k][j]
            end for
        end for
    end for
    return c
end function

-- Keeps the entries small so that the next product stays in integers.
function reduce(sequence m, integer modulus)
    for i = 1 to length(m) do
        for j = 1 to length(m[i]) do
            m[i][j] = remainder(m[i][j], modulus)
        end for
    end for
    return m
end function

sequence a, b
integer trace_sum
a = make_matrix(N, 1)
b = make_matrix(N, 5)
for r = 1 to ROUNDS do
    a = reduce(multiply(a, b), 101)
end for
trace_sum = 0
for i = 1 to N do
    trace_sum += a[i][i] * i
end for
printf(1, "trace %d, corners %d %d %d %d\n", {trace_sum, a[1][1], a[1][N], a[N][1], a[N][N]})
