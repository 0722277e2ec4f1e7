-- Floating point: the Jovian planets orbiting the sun, advanced with a fixed time step.
-- Initial values are written as integer / power of ten so that every language
-- reads exactly the same doubles.

constant STEPS = 200000

constant PI = 4 * arctan(1),
         SOLAR_MASS = 4 * PI * PI,
         DAYS_PER_YEAR = 36524 / 100

-- {x, y, z, vx, vy, vz, mass}; velocities in AU per year, masses in solar masses
constant BODIES = {
    {0, 0, 0, 0, 0, 0, 1},
    {484143144246472 / 1e14, -116032004402743 / 1e14, -103622044471123 / 1e15,
     166007664274404 / 1e17, 769901118419740 / 1e17, -690460016972063 / 1e19,
     954791938424327 / 1e18},
    {834336671824458 / 1e14, 412479856412430 / 1e14, -403523417114321 / 1e15,
     -276742510726862 / 1e17, 499852801234917 / 1e17, 230417297573764 / 1e19,
     285885980666131 / 1e18},
    {128943695621391 / 1e13, -151111514016986 / 1e13, -223307578892656 / 1e15,
     296460137564762 / 1e17, 237847173959481 / 1e17, -296589568540238 / 1e19,
     436624404335156 / 1e19},
    {153796971148509 / 1e13, -259193146099880 / 1e13, 179258772950371 / 1e15,
     268067772490389 / 1e17, 162824170038242 / 1e17, -951592254519716 / 1e19,
     515138902046611 / 1e19}
}

constant NBODIES = length(BODIES)

sequence x, y, z, vx, vy, vz, mass
x = {}  y = {}  z = {}  vx = {}  vy = {}  vz = {}  mass = {}
for i = 1 to NBODIES do
    x = append(x, BODIES[i][1])
    y = append(y, BODIES[i][2])
    z = append(z, BODIES[i][3])
    vx = append(vx, BODIES[i][4] * DAYS_PER_YEAR)
    vy = append(vy, BODIES[i][5] * DAYS_PER_YEAR)
    vz = append(vz, BODIES[i][6] * DAYS_PER_YEAR)
    mass = append(mass, BODIES[i][7] * SOLAR_MASS)
end for

-- Give the sun the momentum that makes the system's total zero.
procedure offset_momentum()
    atom px, py, pz
    px = 0.0
    py = 0.0
    pz = 0.0
    for i = 1 to NBODIES do
        px += vx[i] * mass[i]
        py += vy[i] * mass[i]
        pz += vz[i] * mass[i]
    end for
    vx[1] = -px / SOLAR_MASS
    vy[1] = -py / SOLAR_MASS
    vz[1] = -pz / SOLAR_MASS
end procedure

function energy()
    atom e, dx, dy, dz
    e = 0.0
    for i = 1 to NBODIES do
        e += 0.5 * mass[i] * (vx[i] * vx[i] + vy[i] * vy[i] + vz[i] * vz[i])
        for j = i + 1 to NBODIES do
            dx = x[i] - x[j]
            dy = y[i] - y[j]
            dz = z[i] - z[j]
            e -= (mass[i] * mass[j]) / sqrt(dx * dx + dy * dy + dz * dz)
        end for
    end for
    return e
end function

procedure advance(atom dt)
    atom dx, dy, dz, d2, mag, mi, mj
    for i = 1 to NBODIES do
        for j = i + 1 to NBODIES do
            dx = x[i] - x[j]
            dy = y[i] - y[j]
            dz = z[i] - z[j]
            d2 = dx * dx + dy * dy + dz * dz
            mag = dt / (d2 * sqrt(d2))
            mj = mass[j] * mag
            vx[i] -= dx * mj
            vy[i] -= dy * mj
            vz[i] -= dz * mj
            mi = mass[i] * mag
            vx[j] += dx * mi
            vy[j] += dy * mi
            vz[j] += dz * mi
        end for
    end for
    for i = 1 to NBODIES do
        x[i] += dt * vx[i]
        y[i] += dt * vy[i]
        z[i] += dt * vz[i]
    end for
end procedure

offset_momentum()
printf(1, "%.9f\n", energy())
for step = 1 to STEPS do
    advance(0.01)
end for
printf(1, "%.9f\n", energy())
