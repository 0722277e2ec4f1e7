-- Two tasks deep in the same recursive function at once: each recurses to the
-- bottom and yields there, so every return of one runs while the other's
-- activations wait saved. The cost of a return must not grow with the depth
-- of the other task.

local DEPTH, ROUNDS = 20000, 100

local function down(n)
    if n == 0 then
        coroutine.yield()
        return 0
    end
    return 1 + down(n - 1)
end

local total = 0

local function job(n)
    local d = down(n)
    total = total + d
end

for round = 1, ROUNDS do
    local tasks = { coroutine.create(job), coroutine.create(job) }
    local args = { DEPTH, DEPTH + round }
    local alive = true
    while alive do
        alive = false
        for t = 1, 2 do
            local co = tasks[t]
            if coroutine.status(co) ~= "dead" then
                assert(coroutine.resume(co, args[t]))
                alive = alive or coroutine.status(co) ~= "dead"
            end
        end
    end
end

print(string.format("%d returns", total))
