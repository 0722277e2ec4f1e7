-- Nested-sequence updates: integer matrix products accumulated cell by cell.

local N, ROUNDS = 150, 8

local function zeros(n)
    local m = {}
    for i = 1, n do
        local row = {}
        for j = 1, n do
            row[j] = 0
        end
        m[i] = row
    end
    return m
end

local function make_matrix(n, salt)
    local m = zeros(n)
    for i = 1, n do
        for j = 1, n do
            m[i][j] = (i * j + salt * i + j) % 17
        end
    end
    return m
end

-- c = a * b, each result cell updated in place as the products are added.
local function multiply(a, b)
    local n = #a
    local c = zeros(n)
    for i = 1, n do
        for k = 1, n do
            local aik = a[i][k]
            for j = 1, n do
                c[i][j] = c[i][j] + aik * b[k][j]
            end
        end
    end
    return c
end

-- Keeps the entries small so that the next product stays in integers.
local function reduce(m, modulus)
    for i = 1, #m do
        for j = 1, #m[i] do
            m[i][j] = m[i][j] % modulus
        end
    end
    return m
end

local a = make_matrix(N, 1)
local b = make_matrix(N, 5)
for _ = 1, ROUNDS do
    a = reduce(multiply(a, b), 101)
end
local trace_sum = 0
for i = 1, N do
    trace_sum = trace_sum + a[i][i] * i
end
print(string.format("trace %d, corners %d %d %d %d", trace_sum, a[1][1], a[1][N], a[N][1], a[N][N]))
