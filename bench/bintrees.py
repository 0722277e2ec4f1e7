# Allocation-heavy recursion: build, walk and drop many complete binary trees.
# A tree is [] for a leaf, or [left, right].

MIN_DEPTH, MAX_DEPTH = 4, 15


def bottom_up_tree(depth):
    if depth == 0:
        return []
    return [bottom_up_tree(depth - 1), bottom_up_tree(depth - 1)]


def item_check(tree):
    """The number of nodes of a tree."""
    if len(tree) == 0:
        return 1
    return 1 + item_check(tree[0]) + item_check(tree[1])


print("stretch tree of depth %d\t check: %d"
      % (MAX_DEPTH + 1, item_check(bottom_up_tree(MAX_DEPTH + 1))))

long_lived_tree = bottom_up_tree(MAX_DEPTH)

for depth in range(MIN_DEPTH, MAX_DEPTH + 1, 2):
    iterations = 2 ** (MAX_DEPTH - depth + MIN_DEPTH)
    check = 0
    for _ in range(iterations):
        check += item_check(bottom_up_tree(depth))
    print("%d\t trees of depth %d\t check: %d" % (iterations, depth, check))

print("long lived tree of depth %d\t check: %d"
      % (MAX_DEPTH, item_check(long_lived_tree)))
