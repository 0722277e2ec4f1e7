// The object region and its allocator.
//
// One exclusive mimalloc arena covers a 4 GiB reservation of address space
// (committed on demand). Every block that an object word or a 32-bit
// address word refers to comes from the heap bound to that arena, so the
// region offset of a block always fits 32 bits. When the arena is full the
// heap returns null, which ends the run with the out-of-memory message.
#include <mimalloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "values/failure.h"
#include "values/object.h"

char *mem_base = nullptr;
size_t mem_region_size = 0;
long pagesize = 4096;

namespace {

constexpr size_t REGION_SIZE = size_t(4) << 30;
mi_heap_t *region_heap = nullptr;

// The arena keeps a little of the reservation for its own bookkeeping, so
// ask for slightly less than the full 4 GiB that offsets can span. Under a
// limit on the address space (ulimit -v) that much may not be available:
// then take half of the largest span that is, so that the C library, the
// stacks and the program's own allocations keep room too.
constexpr size_t FULL_REQUEST = REGION_SIZE - (size_t(64) << 20);
constexpr size_t SMALLEST_REQUEST = size_t(16) << 20;

bool address_space_available(size_t size) {
    void *p = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    munmap(p, size);
    return true;
}

bool reserve_region(mi_arena_id_t *arena) {
    size_t size = FULL_REQUEST;
    if (!address_space_available(size)) {
        while (size > SMALLEST_REQUEST && !address_space_available(size)) size /= 2;
        size /= 2;
    }
    for (; size >= SMALLEST_REQUEST; size /= 2)
        if (mi_reserve_os_memory_ex(size, false, false, true, arena) == 0) return true;
    return false;
}

}  // namespace

void SpaceNeeded() { RTFatal("Your program has run out of memory.\nOne moment please..."); }

void InitEMalloc() {
    pagesize = getpagesize();
    if (region_heap) return;
    mi_option_disable(mi_option_verbose);
    mi_arena_id_t arena;
    if (!reserve_region(&arena)) {
        fputs("Your program has run out of memory.\nOne moment please...\n", stderr);
        exit(1);
    }
    size_t size = 0;
    mem_base = (char *)mi_arena_area(arena, &size);
    mem_region_size = size;
    region_heap = mi_heap_new_in_arena(arena);
    if (!mem_base || !region_heap || size > REGION_SIZE) {
        fputs("Your program has run out of memory.\nOne moment please...\n", stderr);
        exit(1);
    }
    for (int i = 1; i <= 9; i++) call_back_arg[i] = tmp_alloc();
    call_back_result = tmp_alloc();
}

void *EMalloc(size_t n) {
    void *p = mi_heap_malloc(region_heap, n ? n : 1);
    if (!p) SpaceNeeded();
    return p;
}

void *ERealloc(void *p, size_t n) {
    void *q = mi_heap_realloc(region_heap, p, n ? n : 1);
    if (!q) SpaceNeeded();
    return q;
}

void EFree(void *p) { mi_free(p); }

callback_temp *call_back_arg[10];
callback_temp *call_back_result;

callback_temp *tmp_alloc() {
    auto *t = (callback_temp *)EMalloc(sizeof(callback_temp));
    t->value = NOVALUE;
    t->next = 0;
    t->mode = 3;  // MODE_TEMP
    t->pad[0] = t->pad[1] = t->pad[2] = 0;
    return t;
}
