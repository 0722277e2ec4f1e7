-- Sorting: quicksort and shell sort of the same pseudo-random integers.

constant N = 300000

atom seed
seed = 42

-- Park-Miller generator; every product stays exact in a double.
function next_random()
    seed = remainder(seed * 48271, 2147483647)
    return floor(remainder(seed, 1000000))
end function

sequence data

-- Sorts data[lo..hi] in place.
procedure quicksort(integer lo, integer hi)
    integer i, j, pivot, tmp
    i = lo
    j = hi
    pivot = data[floor((lo + hi) / 2)]
    while i <= j do
        while data[i] < pivot do
            i += 1
        end while
        while data[j] > pivot do
            j -= 1
        end while
        if i <= j then
            tmp = data[i]
            data[i] = data[j]
            data[j] = tmp
            i += 1
            j -= 1
        end if
    end while
    if lo < j then
        quicksort(lo, j)
    end if
    if i < hi then
        quicksort(i, hi)
    end if
end procedure

function shell_sort(sequence x)
    integer n, gap, j, v
    n = length(x)
    gap = 1
    while gap < floor(n / 3) do
        gap = gap * 3 + 1
    end while
    while gap >= 1 do
        for i = gap + 1 to n do
            v = x[i]
            j = i
            while j > gap and x[j - gap] > v do
                x[j] = x[j - gap]
                j -= gap
            end while
            x[j] = v
        end for
        gap = floor(gap / 3)
    end while
    return x
end function

sequence values, shelled
atom checksum
values = {}
for i = 1 to N do
    values = append(values, next_random())
end for

data = values
quicksort(1, length(data))
shelled = shell_sort(values)

for i = 2 to N do
    if data[i - 1] > data[i] then
        puts(1, "quicksort: out of order\n")
        abort(1)
    end if
end for
if not equal(data, shelled) then
    puts(1, "shell sort disagrees with quicksort\n")
    abort(1)
end if

checksum = 0
for i = 1 to N do
    checksum = remainder(checksum + data[i] * i, 1000003)
end for
printf(1, "sorted %d values: min %d, median %d, max %d, checksum %d\n",
       {N, data[1], data[N / 2], data[N], checksum})
