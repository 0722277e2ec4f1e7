-- Floating point: count the points of a grid that stay inside the Mandelbrot set.

local SIZE, MAX_ITER = 600, 50

-- Returns points inside, total iterations.
local function mandelbrot(size, max_iter)
    local inside, iterations = 0, 0
    for y = 0, size - 1 do
        local ci = 2.0 * y / size - 1.0
        for x = 0, size - 1 do
            local cr = 2.0 * x / size - 1.5
            local zr, zi, zr2, zi2 = 0.0, 0.0, 0.0, 0.0
            local iter = 0
            while iter < max_iter and zr2 + zi2 <= 4.0 do
                zi = 2.0 * zr * zi + ci
                zr = zr2 - zi2 + cr
                zr2 = zr * zr
                zi2 = zi * zi
                iter = iter + 1
            end
            if iter == max_iter then
                inside = inside + 1
            end
            iterations = iterations + iter
        end
    end
    return inside, iterations
end

local inside, iterations = mandelbrot(SIZE, MAX_ITER)
print(string.format("%dx%d grid: %d points inside, %d iterations",
                    SIZE, SIZE, inside, iterations))
