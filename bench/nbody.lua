-- Floating point: the Jovian planets orbiting the sun, advanced with a fixed time step.
-- Initial values are written as integer / power of ten so that every language
-- reads exactly the same doubles.

local STEPS = 200000

local PI = 4 * math.atan(1)
local SOLAR_MASS = 4 * PI * PI
local DAYS_PER_YEAR = 36524 / 100

-- {x, y, z, vx, vy, vz, mass}; velocities in AU per year, masses in solar masses
local BODIES = {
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
     515138902046611 / 1e19},
}

local NBODIES = #BODIES

local x, y, z, vx, vy, vz, mass = {}, {}, {}, {}, {}, {}, {}
for i = 1, NBODIES do
    local b = BODIES[i]
    x[i], y[i], z[i] = b[1], b[2], b[3]
    vx[i] = b[4] * DAYS_PER_YEAR
    vy[i] = b[5] * DAYS_PER_YEAR
    vz[i] = b[6] * DAYS_PER_YEAR
    mass[i] = b[7] * SOLAR_MASS
end

-- Give the sun the momentum that makes the system's total zero.
local function offset_momentum()
    local px, py, pz = 0.0, 0.0, 0.0
    for i = 1, NBODIES do
        px = px + vx[i] * mass[i]
        py = py + vy[i] * mass[i]
        pz = pz + vz[i] * mass[i]
    end
    vx[1] = -px / SOLAR_MASS
    vy[1] = -py / SOLAR_MASS
    vz[1] = -pz / SOLAR_MASS
end

local function energy()
    local e = 0.0
    for i = 1, NBODIES do
        e = e + 0.5 * mass[i] * (vx[i] * vx[i] + vy[i] * vy[i] + vz[i] * vz[i])
        for j = i + 1, NBODIES do
            local dx = x[i] - x[j]
            local dy = y[i] - y[j]
            local dz = z[i] - z[j]
            e = e - (mass[i] * mass[j]) / math.sqrt(dx * dx + dy * dy + dz * dz)
        end
    end
    return e
end

local function advance(dt)
    for i = 1, NBODIES do
        for j = i + 1, NBODIES do
            local dx = x[i] - x[j]
            local dy = y[i] - y[j]
            local dz = z[i] - z[j]
            local d2 = dx * dx + dy * dy + dz * dz
            local mag = dt / (d2 * math.sqrt(d2))
            local mj = mass[j] * mag
            vx[i] = vx[i] - dx * mj
            vy[i] = vy[i] - dy * mj
            vz[i] = vz[i] - dz * mj
            local mi = mass[i] * mag
            vx[j] = vx[j] + dx * mi
            vy[j] = vy[j] + dy * mi
            vz[j] = vz[j] + dz * mi
        end
    end
    for i = 1, NBODIES do
        x[i] = x[i] + dt * vx[i]
        y[i] = y[i] + dt * vy[i]
        z[i] = z[i] + dt * vz[i]
    end
end

offset_momentum()
print(string.format("%.9f", energy()))
for _ = 1, STEPS do
    advance(0.01)
end
print(string.format("%.9f", energy()))
