// The call stack of the running task and the program counter.
#include "executor/call_stack.h"

// Holds the program counter and the array of call frames. InitStack must run before a frame is
// pushed, and the pointers into the array stay valid only until BiggerStack moves it.
object *tpc = nullptr;
uint32_t *expr_stack = nullptr;
uint32_t *expr_top = nullptr;
uint32_t *expr_max = nullptr;
uint32_t *expr_limit = nullptr;
int stack_size = 0;
int max_stack_per_call = 0;
symtab_ptr TopLevelSub = nullptr;

void InitStack(int size, int index) {
    expr_stack = (uint32_t *)EMalloc(sizeof(uint32_t) * (size_t)size);
    stack_size = size;
    expr_stack[index] = to_offset(TopLevelSub);
    expr_top = expr_stack + index + 1;
    expr_max = expr_stack + size - 5;
    expr_limit = expr_max - 3;
}

uint32_t *BiggerStack() {
    // Kept as an index because the reallocation may move the array; afterwards expr_top and both
    // limits are rebuilt from the new base.
    ptrdiff_t top = expr_top - expr_stack;
    int64_t size = 2 * (int64_t)stack_size + max_stack_per_call;
    if (size > (int64_t)1 << 28) SpaceNeeded();  // a runaway recursion, not a real need
    stack_size = (int)size;
    expr_stack = (uint32_t *)ERealloc(expr_stack, sizeof(uint32_t) * (size_t)stack_size);
    expr_top = expr_stack + top;
    expr_max = expr_stack + stack_size - 5;
    expr_limit = expr_max - 3;
    return expr_max;
}
