# Floating point: count the points of a grid that stay inside the Mandelbrot set.

SIZE, MAX_ITER = 600, 50


def mandelbrot(size, max_iter):
    """Returns (points inside, total iterations)."""
    inside = iterations = 0
    for y in range(size):
        ci = 2.0 * y / size - 1.0
        for x in range(size):
            cr = 2.0 * x / size - 1.5
            zr = zi = zr2 = zi2 = 0.0
            it = 0
            while it < max_iter and zr2 + zi2 <= 4.0:
                zi = 2.0 * zr * zi + ci
                zr = zr2 - zi2 + cr
                zr2 = zr * zr
                zi2 = zi * zi
                it += 1
            if it == max_iter:
                inside += 1
            iterations += it
    return inside, iterations


inside, iterations = mandelbrot(SIZE, MAX_ITER)
print("%dx%d grid: %d points inside, %d iterations"
      % (SIZE, SIZE, inside, iterations))
