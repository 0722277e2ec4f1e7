-- Floating point: count the points of a grid that stay inside the Mandelbrot set.

constant SIZE = 600, MAX_ITER = 50

-- Returns {points inside, total iterations}.
function mandelbrot(integer size, integer max_iter)
    atom cr, ci, zr, zi, zr2, zi2
    integer inside, iterations, iter
    inside = 0
    iterations = 0
    for y = 0 to size - 1 do
        ci = 2.0 * y / size - 1.0
        for x = 0 to size - 1 do
            cr = 2.0 * x / size - 1.5
            zr = 0.0
            zi = 0.0
            zr2 = 0.0
            zi2 = 0.0
            iter = 0
            while iter < max_iter and zr2 + zi2 <= 4.0 do
                zi = 2.0 * zr * zi + ci
                zr = zr2 - zi2 + cr
                zr2 = zr * zr
                zi2 = zi * zi
                iter += 1
            end while
            if iter = max_iter then
                inside += 1
            end if
            iterations += iter
        end for
    end for
    return {inside, iterations}
end function

sequence result
result = mandelbrot(SIZE, MAX_ITER)
printf(1, "%dx%d grid: %d points inside, %d iterations\n",
       {SIZE, SIZE, result[1], result[2]})
