-- Allocation-heavy recursion: build, walk and drop many complete binary trees.
-- A tree is {} for a leaf, or {left, right}.

local MIN_DEPTH, MAX_DEPTH = 4, 15

local function bottom_up_tree(depth)
    if depth == 0 then
        return {}
    end
    return {bottom_up_tree(depth - 1), bottom_up_tree(depth - 1)}
end

-- The number of nodes of a tree.
local function item_check(tree)
    if #tree == 0 then
        return 1
    end
    return 1 + item_check(tree[1]) + item_check(tree[2])
end

print(string.format("stretch tree of depth %d\t check: %d",
                    MAX_DEPTH + 1, item_check(bottom_up_tree(MAX_DEPTH + 1))))

local long_lived_tree = bottom_up_tree(MAX_DEPTH)

for depth = MIN_DEPTH, MAX_DEPTH, 2 do
    local iterations = math.floor(2 ^ (MAX_DEPTH - depth + MIN_DEPTH))
    local check = 0
    for _ = 1, iterations do
        check = check + item_check(bottom_up_tree(depth))
    end
    print(string.format("%d\t trees of depth %d\t check: %d", iterations, depth, check))
end

print(string.format("long lived tree of depth %d\t check: %d",
                    MAX_DEPTH, item_check(long_lived_tree)))
