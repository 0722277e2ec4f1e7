// The cell lists of routines, the tasks' stacks of saved cells and the saved
// blocks of displaced activations (activation.h).
#include "executor/activation.h"

#include <sys/mman.h>

#include <cstring>

#include "executor/dispatch.h"
#include "handoff/opcodes.h"

namespace {

// The list of a record outside the symbol block (hand-built records; none
// in a loaded program) is made afresh on each request: every user is done
// with it before the next request.
routine_cells *stray_cells = nullptr;
int stray_capacity = -1;

// The words of the OP_INTEGER_CHECKs that begin r's code when they check
// each of its parameters (at most two, all private cells, listed first in
// c) once; else 0.
int checked_entry_words(symtab_ptr r, const routine_cells *c) {
    if (!r->code || r->arg_count <= 0 || r->arg_count > 2) return 0;
    const object *code = sym_code(r);
    const int length = code[-1];  // the word count before the first word
    const object check = opcode_word(OP_INTEGER_CHECK);
    unsigned seen = 0;
    int words = 0;
    while (words + 2 <= length && code[words] == check) {
        int k = 0;
        while (k < r->arg_count && (uint32_t)code[words + 1] != to_offset(c->cell[k])) k++;
        if (k == r->arg_count || (seen & (1u << k))) return 0;
        seen |= 1u << k;
        words += 2;
    }
    return seen == (1u << r->arg_count) - 1 ? words : 0;
}

routine_cells *list_cells(symtab_ptr r, routine_cells *c) {
    int k = 0;
    for (symtab_ptr p = first_private(r); p; p = next_private(p)) c->cell[k++] = &p->value;
    c->privates = k;
    for (symtab_ptr t = sym_at(r->temp_list); t; t = sym_next(t)) c->cell[k++] = &t->value;
    c->count = k;
    c->quick_self_args =
        r->arg_count >= 0 && r->arg_count <= 2 && c->privates >= r->arg_count && k <= QUICK_SELF_CELLS ? r->arg_count
                                                                                                         : -1;
    c->checked_entry_words = c->quick_self_args > 0 ? checked_entry_words(r, c) : 0;
    c->stacked_return_delta = (uint32_t)sizeof(object) * (uint32_t)(2 + call_operand_words(r->arg_count, r->token)) |
                              STACKED_CALL;
    c->stacked = 0;
    return c;
}

routine_cells *new_cells(int n) {
    return (routine_cells *)EMalloc(sizeof(routine_cells) + sizeof(object *) * (size_t)(n > 0 ? n : 1));
}

}  // namespace

routine_cells **routine_cell_table = nullptr;
uint32_t routine_cell_table_size = 0;
uint32_t routine_cell_base = 0;
symtab_ptr last_cells_routine = nullptr;
const routine_cells *last_cells = nullptr;
uint32_t free_saved_blocks[CACHED_BLOCK_SIZES];

namespace {

// Where an empty stack points: no room, so the first push allocates.
object no_stack_word;
object *const no_stack = &no_stack_word;

// A stack starts small in the allocator, since every task that recurses
// has one; past MAPPED_STACK_BYTES it is mapped memory grown by remapping,
// so a deep recursion's pages move without a copy and its peak memory is
// the frames themselves.
constexpr size_t FIRST_STACK_BYTES = 4 * 1024;
constexpr size_t MAPPED_STACK_BYTES = 1024 * 1024;

size_t stack_bytes(const saved_stack_state &s) {
    return (size_t)((char *)s.end - (char *)s.base);
}

// The stack's memory at `start` (null for none; `bytes` long, `used` of it
// in use) made `wanted` bytes long.
void *resize_stack(void *start, size_t bytes, size_t used, size_t wanted) {
    if (wanted < MAPPED_STACK_BYTES) return ERealloc(start, wanted);
    void *p;
    if (bytes < MAPPED_STACK_BYTES) {
        p = mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) SpaceNeeded();
        if (start) {
            memcpy(p, start, used);
            EFree(start);
        }
    } else {
        p = mremap(start, bytes, wanted, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) SpaceNeeded();
    }
    return p;
}

}  // namespace

saved_stack_state saved_stack = empty_saved_stack();

saved_stack_state empty_saved_stack() { return {no_stack, no_stack, no_stack, nullptr}; }

void free_saved_stack(saved_stack_state &s) {
    if (s.base != no_stack) {
        void *start = s.base;
        size_t bytes = stack_bytes(s);
        if (bytes < MAPPED_STACK_BYTES) EFree(start);
        else munmap(start, bytes);
    }
    s = empty_saved_stack();
}

object *grow_saved_stack(int words) {
    saved_stack_state &s = saved_stack;
    size_t need = sizeof(object) * (size_t)words;
    bool empty = s.base == no_stack;
    void *start = empty ? nullptr : (void *)s.base;
    size_t bytes = empty ? 0 : stack_bytes(s);
    size_t used = empty ? 0 : (size_t)((char *)s.top - (char *)start);
    size_t wanted = empty ? FIRST_STACK_BYTES : 2 * bytes;
    while (wanted < used + need) wanted *= 2;
    void *p = resize_stack(start, bytes, used, wanted);
    s.base = (object *)p;
    s.top = (object *)((char *)p + used);
    s.end = (object *)((char *)p + wanted);
    s.quick_end = s.end - QUICK_SELF_CELLS;
    return s.top;
}

void unstack_activation(symtab_ptr r) {
    const routine_cells *c = cells_of(r);
    object *saved = saved_stack.top - c->count;
    if (saved < saved_stack.base) return;  // never: every marked call pushed its caller's
    for (int k = 0; k < c->count; k++) *cell_at(c, k) = saved[k];
    saved_stack.top = saved;
    c->stacked--;
    r->resident_task = current_task;
}

bool has_displaced_activation(symtab_ptr r) { return r->saved_privates || cells_of(r)->stacked; }

void leave_first_activation(symtab_ptr r) {
    expr_top -= 2;
    return_activation(r, nullptr);
    expr_top += 2;
}

void release_restored(object old) { release_old(old); }

symtab_ptr self_cells_routine = nullptr;
const routine_cells *self_cells = nullptr;

const routine_cells *find_self_cells(symtab_ptr r) {
    const routine_cells *c = cells_of(r);
    // A list outside the table is remade on the next request.
    if (c->quick_self_args < 0 || last_cells_routine != r) return nullptr;
    self_cells_routine = r;
    return self_cells = c;
}

void forget_routine_cells(int first, int last) {
    last_cells_routine = nullptr;
    self_cells_routine = nullptr;
    if (program_blocks.symbols != routine_cell_base) return;  // the next request starts afresh
    for (int i = first < 0 ? 0 : first; i <= last && (uint32_t)i < routine_cell_table_size; i++) {
        EFree(routine_cell_table[i]);
        routine_cell_table[i] = nullptr;
    }
}

const routine_cells *find_routine_cells(symtab_ptr r) {
    if (program_blocks.symbols != routine_cell_base) {
        // Another program was loaded: the lists describe records that are gone.
        if (routine_cell_table) {
            for (uint32_t i = 0; i < routine_cell_table_size; i++) EFree(routine_cell_table[i]);
            EFree(routine_cell_table);
        }
        routine_cell_table = nullptr;
        routine_cell_table_size = 0;
        routine_cell_base = program_blocks.symbols;
        self_cells_routine = nullptr;
    }
    last_cells_routine = nullptr;
    uint32_t index = (uint32_t)symbol_index(r);
    bool in_block = program_blocks.symbols && (int)index >= 1 && (int)index <= symbol_count() &&
                    symbol_record((int)index) == r;
    if (!in_block) {
        int n = cell_count(r);
        if (n > stray_capacity) {
            if (stray_cells) EFree(stray_cells);
            stray_cells = new_cells(n);
            stray_capacity = n;
        }
        return list_cells(r, stray_cells);
    }
    if (index >= routine_cell_table_size) {
        // The first list, or records added to the program since the table
        // was made.
        uint32_t size = (uint32_t)symbol_count() + 1;
        routine_cell_table = (routine_cells **)ERealloc(routine_cell_table, sizeof(routine_cells *) * (size_t)size);
        memset(routine_cell_table + routine_cell_table_size, 0,
               sizeof(routine_cells *) * (size_t)(size - routine_cell_table_size));
        routine_cell_table_size = size;
    }
    routine_cells *c = routine_cell_table[index];
    if (!c) c = routine_cell_table[index] = list_cells(r, new_cells(cell_count(r)));
    last_cells_routine = r;
    last_cells = c;
    return c;
}

void release_privates(symtab_ptr r) { release_activation(r); }

uint32_t bring_task_blocks_forward(symtab_ptr r, int task) {
    char *const mb = mem_base;
    uint32_t head = r->saved_privates;
    saved_block *bottom = block_at(mb, block_at(mb, head)->bottom);
    while (bottom->next) {
        uint32_t first = bottom->next;
        saved_block *run = block_at(mb, first);
        saved_block *run_bottom = block_at(mb, run->bottom);
        if (run->task == task) {
            bottom->next = run_bottom->next;
            run_bottom->next = head;
            r->saved_privates = first;
            return first;
        }
        bottom = run_bottom;
    }
    return 0;
}

bool has_saved_block(symtab_ptr r, int task) {
    char *const mb = mem_base;
    for (uint32_t b = r->saved_privates; b;) {
        const saved_block *run = block_at(mb, b);
        if (run->task == task) return true;
        b = block_at(mb, run->bottom)->next;
    }
    return false;
}

void restore_privates(symtab_ptr r) {
    if (!r || r->resident_task == current_task) return;
    const routine_cells *c = cells_of(r);
    char *const mb = mem_base;
    if (r->resident_task != -1) {
        // The cells hold another task's activation: save it first.
        saved_block *b = push_saved_block(mb, r, r->resident_task);
        for (int k = 0; k < c->count; k++) b->values[k] = *cell_at(c, k);
    }
    saved_block *b = pop_saved_block(mb, r, current_task);
    if (b) {
        for (int k = 0; k < c->count; k++) *cell_at(c, k) = b->values[k];
        free_saved_block(mb, r, b);
    }
    r->resident_task = current_task;
}
