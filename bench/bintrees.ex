-- Allocation-heavy recursion: build, walk and drop many complete binary trees.
-- A tree is {} for a leaf, or {left, right}.

constant MIN_DEPTH = 4, MAX_DEPTH = 15

function bottom_up_tree(integer depth)
    if depth = 0 then
        return {}
    end if
    return {bottom_up_tree(depth - 1), bottom_up_tree(depth - 1)}
end function

-- The number of nodes of a tree.
function item_check(sequence tree)
    if length(tree) = 0 then
        return 1
    end if
    return 1 + item_check(tree[1]) + item_check(tree[2])
end function

integer iterations, check
sequence long_lived_tree

printf(1, "stretch tree of depth %d\t check: %d\n",
       {MAX_DEPTH + 1, item_check(bottom_up_tree(MAX_DEPTH + 1))})

long_lived_tree = bottom_up_tree(MAX_DEPTH)

for depth = MIN_DEPTH to MAX_DEPTH by 2 do
    iterations = power(2, MAX_DEPTH - depth + MIN_DEPTH)
    check = 0
    for i = 1 to iterations do
        check += item_check(bottom_up_tree(depth))
    end for
    printf(1, "%d\t trees of depth %d\t check: %d\n", {iterations, depth, check})
end for

printf(1, "long lived tree of depth %d\t check: %d\n",
       {MAX_DEPTH, item_check(long_lived_tree)})
