// The call stack of the running task and the program counter.
#include "executor/call_stack.h"

#include <sys/mman.h>

#include <cstring>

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

namespace {

// A stack this large is mapped memory, grown by remapping: a deep
// recursion's pages move instead of being copied, and no freed copy stays
// resident beside the stack. Smaller ones (every task has one) come from the
// allocator.
constexpr int64_t MAPPED_STACK_WORDS = 256 * 1024;

uint32_t *grow_stack(uint32_t *stack, int old_words, int64_t words) {
    size_t bytes = sizeof(uint32_t) * (size_t)words;
    if (words < MAPPED_STACK_WORDS) return (uint32_t *)ERealloc(stack, bytes);
    void *p;
    if (old_words < MAPPED_STACK_WORDS) {
        p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) SpaceNeeded();
        memcpy(p, stack, sizeof(uint32_t) * (size_t)old_words);
        EFree(stack);
    } else {
        p = mremap(stack, sizeof(uint32_t) * (size_t)old_words, bytes, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) SpaceNeeded();
    }
    return (uint32_t *)p;
}

}  // namespace

void FreeStack(uint32_t *stack, int words) {
    if (!stack) return;
    if (words < MAPPED_STACK_WORDS) EFree(stack);
    else munmap(stack, sizeof(uint32_t) * (size_t)words);
}

uint32_t *BiggerStack() {
    ptrdiff_t top = expr_top - expr_stack;
    int64_t size = 2 * (int64_t)stack_size + max_stack_per_call;
    if (size > (int64_t)1 << 28) SpaceNeeded();  // a runaway recursion, not a real need
    expr_stack = grow_stack(expr_stack, stack_size, size);
    stack_size = (int)size;
    expr_top = expr_stack + top;
    expr_max = expr_stack + stack_size - 5;
    expr_limit = expr_max - 3;
    return expr_max;
}
