// One set of value cells per routine: the resident activation owns them. An
// activation displaced by its own task re-entering the routine (recursion)
// waits on that task's stack of saved cells; one displaced by another task
// waits in a saved block.
//
// A routine's cells are its private cells (the records after it while their
// scope is at most SCOPE_LAST_PRIVATE, parameters first) followed by its
// temporaries (the temp_list chain). Walking those record chains on every
// recursive call and return is pointer chasing, so each routine's cells are
// listed once, on first need, as a flat array of record offsets.
#pragma once

#include <cstdint>

#include "executor/call_stack.h"
#include "executor/program.h"
#include "handoff/handoff.h"

// A routine's saved blocks are one list, newest first, in runs: each task's
// blocks of the routine lie together, newest first, and a run is followed by
// the next task's. Every block knows the oldest block of its run (`bottom`),
// whose `next` is the first block of the next run, so a task switch passes
// over a whole run at once and never over what other tasks hold, however
// deep they are; the run last used stands first. Within a task, pushing and
// popping are those of a plain stack. The cell values follow in cell order.
struct saved_block {
    int32_t task;
    uint32_t next;    // the next older block of the run, or the next run's first
    uint32_t bottom;  // the oldest block of this block's run
    object values[];
};
constexpr int SAVED_BLOCK_HEADER_WORDS = 3;

struct routine_cells {
    int32_t count;     // private cells and temporaries
    int32_t privates;  // of which private cells
    // A call of the routine from itself may take stack_own_activation: at
    // most two parameters, all of them private cells, and at most
    // QUICK_SELF_CELLS cells (then the parameters' count).
    int32_t quick_self_args;  // -1 when not
    // The words of the integer checks of every parameter that begin the
    // routine's code (0 when its code begins otherwise): a call whose
    // arguments are integers enters after them.
    int32_t checked_entry_words;
    // From a call's opcode word to its return-address word, in bytes, with
    // the STACKED_CALL mark: what a quick self-call adds to its offset.
    uint32_t stacked_return_delta;
    // Activations of the routine waiting on the tasks' stacks of saved cells.
    mutable int32_t stacked;
    // The cells' value words (their records' first words); the region does
    // not move while a program runs, and a new program starts the lists
    // afresh.
    object *cell[];
};

// By record number; filled on first need, for the program whose symbol block
// is at routine_cell_base (a new program load starts afresh). The last
// routine looked up is kept aside: a recursion asks for the same routine on
// every call and return.
extern routine_cells **routine_cell_table;
extern uint32_t routine_cell_table_size;
extern uint32_t routine_cell_base;
extern symtab_ptr last_cells_routine;
extern const routine_cells *last_cells;
const routine_cells *find_routine_cells(symtab_ptr r);
// Records first..last are loaded afresh (program load, an addition at the
// interactive prompt): the lists made for them are dropped.
void forget_routine_cells(int first, int last);

inline const routine_cells *cells_of(symtab_ptr r) {
    if (program_blocks.symbols == routine_cell_base) {
        if (r == last_cells_routine) return last_cells;
        uint32_t i = (uint32_t)symbol_index(r);
        if (i < routine_cell_table_size && routine_cell_table[i]) {
            last_cells_routine = r;
            return last_cells = routine_cell_table[i];
        }
    }
    return find_routine_cells(r);
}

inline object *cell_at(const routine_cells *c, int k) { return c->cell[k]; }

// Each task's stack of saved cells: when a routine calls itself, the values
// of its activation are pushed here and popped back on the return.
// Contiguous, so a direct recursion neither allocates nor links. (A
// recursion through other routines saves into a saved block.) A push is
// the routine's cell count of values, no header: the call marks its
// return-address word on the call stack (STACKED_CALL), and that routine's
// cell list gives the count back.
//
// The return-address word of a call whose caller's activation went onto
// the stack carries this bit (IL words are 4-byte aligned, so it is free).
constexpr uint32_t STACKED_CALL = 1;
inline uint32_t return_word_offset(uint32_t word) { return word & ~STACKED_CALL; }

// The most cells of a routine whose calls of itself take the quick path.
constexpr int QUICK_SELF_CELLS = 64;

// The running task's stack (a task switch swaps the four).
struct saved_stack_state {
    object *base;  // lowest frame's first value
    object *top;   // past the newest frame
    object *end;
    // Below it a quick push fits; null on an empty stack.
    object *quick_end;
};
extern saved_stack_state saved_stack;
// An empty stack that allocates on its first push.
saved_stack_state empty_saved_stack();
void free_saved_stack(saved_stack_state &s);
// Room for `words` more on the running task's stack; fails with the
// out-of-memory message when there is none.
object *grow_saved_stack(int words);

// Freed saved blocks by size, for reuse: recursion displaces and restores one
// block per call, and this keeps that off the allocator. A free block links
// to the next through its `next` word.
constexpr int CACHED_BLOCK_SIZES = 64;
extern uint32_t free_saved_blocks[CACHED_BLOCK_SIZES];

inline saved_block *block_at(char *mb, uint32_t off) { return (saved_block *)(mb + off); }

// Puts the run of `task` first among r's saved blocks; its newest block, or
// 0 (nothing moved) when the task has none.
uint32_t bring_task_blocks_forward(symtab_ptr r, int task);  // out of line: only a task switch needs it
inline uint32_t task_blocks(char *mb, symtab_ptr r, int task) {
    uint32_t head = r->saved_privates;
    if (!head || block_at(mb, head)->task == task) return head;
    return bring_task_blocks_forward(r, task);
}

// A new block tagged `task` on top of that task's saved blocks of r, with
// room for every cell of r (program load made stack_space at least the cell
// count).
inline saved_block *push_saved_block(char *mb, symtab_ptr r, int task) {
    int n = r->stack_space;
    saved_block *b;
    uint32_t free_block;
    if ((unsigned)n < CACHED_BLOCK_SIZES && (free_block = free_saved_blocks[n]) != 0) {
        b = block_at(mb, free_block);
        free_saved_blocks[n] = b->next;
    } else {
        b = (saved_block *)EMalloc(sizeof(int32_t) * (size_t)(n + SAVED_BLOCK_HEADER_WORDS));
    }
    uint32_t self = (uint32_t)((char *)b - mb);
    uint32_t top = task_blocks(mb, r, task);
    b->task = task;
    b->next = r->saved_privates;
    b->bottom = top ? block_at(mb, top)->bottom : self;
    r->saved_privates = self;
    return b;
}

// Unlinks the newest block of `task` from r's saved blocks; null when the
// task has none.
inline saved_block *pop_saved_block(char *mb, symtab_ptr r, int task) {
    uint32_t top = task_blocks(mb, r, task);
    if (!top) return nullptr;
    saved_block *b = block_at(mb, top);
    r->saved_privates = b->next;
    return b;
}

// A free block links to the next through its `next` word.
inline void free_saved_block(char *mb, symtab_ptr r, saved_block *b) {
    int n = r->stack_space;
    if ((unsigned)n < CACHED_BLOCK_SIZES) {
        b->next = free_saved_blocks[n];
        free_saved_blocks[n] = (uint32_t)((char *)b - mb);
    } else {
        EFree(b);
    }
}

// Counts and pointers are read into locals once: with no strict aliasing
// every store through a cell could otherwise change them.

// A call of r while another activation owns its cells: that activation's
// values are saved (no reference changes: the save owns them), the
// arguments go into the first private cells with one reference each, the
// other cells become NOVALUE. The running routine's own activation (a
// direct recursion) goes on the task's stack of saved cells, any other into
// a saved block. `args` are the argument values, read before any cell
// changed, since an argument may be one of r's own cells. Returns whether
// the activation went onto the stack: the call marks its return word so.
// Forced inline into its few callers, all outside the dispatcher.
__attribute__((always_inline)) inline bool displace_activation(symtab_ptr r, const object *args, int nargs) {
    char *const mb = mem_base;
    const routine_cells *c = cells_of(r);
    const int count = c->count;
    object *saved;
    const bool stacked = r->resident_task == current_task && sym_at(expr_top[-1]) == r;
    if (stacked) {
        object *top = saved_stack.top;
        if (saved_stack.end - top < count) top = grow_saved_stack(count);
        saved = top;
        saved_stack.top = top + count;
        c->stacked++;
    } else {
        saved = push_saved_block(mb, r, r->resident_task)->values;
    }
    object *const *cells = c->cell;
    if (nargs > c->privates) nargs = c->privates;
    int k = 0;
    for (; k < nargs; k++) {
        object *cell = cells[k];
        saved[k] = *cell;
        object v = args[k];
        Ref(v);
        *cell = v;
    }
    for (; k < count; k++) {
        object *cell = cells[k];
        saved[k] = *cell;
        *cell = NOVALUE;
    }
    return stacked;
}

// The cell list that calls of a routine from itself use, kept aside: only
// those calls and their returns look here, so other calls between them do
// not displace it. Null, or a routine whose list allows the quick form.
extern symtab_ptr self_cells_routine;
extern const routine_cells *self_cells;
// r's list, made the one kept aside when it allows the quick form; null
// when it does not.
const routine_cells *find_self_cells(symtab_ptr r);  // out of line: once per change of routine

// A routine calling itself (the call's routine is the running one, so its
// cells hold this task's activation, which goes onto the task's stack of
// saved cells): the quick form of displace_activation, inline in the
// dispatcher, for a routine whose cell list `c` allows it and when the
// stack has room (stack_room). The cells are saved and cleared in one
// pass, then the parameters take their arguments, read before any cell
// changed. Returns where the callee starts: past its parameters' integer
// checks when every argument is an integer already.
inline bool stack_room() { return saved_stack.top < saved_stack.quick_end; }
// For N parameters (quick_self_args).
template <int N>
__attribute__((always_inline)) inline object *stack_own_activation(char *mb, symtab_ptr r, const routine_cells *c,
                                                                  const object *arg_words) {
    const int count = c->count;
    object *const saved = saved_stack.top;
    object a0 = N > 0 ? *(object *)(mb + (uint32_t)arg_words[0]) : 0;
    object a1 = N > 1 ? *(object *)(mb + (uint32_t)arg_words[1]) : 0;
    saved_stack.top = saved + count;
    c->stacked++;
    object *const *const cells = c->cell;
    auto save = [cells, saved](int k) {
        object *cell = cells[k];
        saved[k] = *cell;
        *cell = NOVALUE;
    };
    switch (count) {
    case 6: save(5); [[fallthrough]];
    case 5: save(4); [[fallthrough]];
    case 4: save(3); [[fallthrough]];
    case 3: save(2); [[fallthrough]];
    case 2: save(1); [[fallthrough]];
    case 1: save(0); [[fallthrough]];
    case 0: break;
    default:
        for (int k = 0; k < count; k++) save(k);
    }
    object *entry = (object *)(mb + r->code);
    if (N > 0) {
        Ref(a0);
        *cells[0] = a0;
    }
    if (N > 1) {
        Ref(a1);
        *cells[1] = a1;
    }
    if (N > 0 && IsInt(a0) && (N < 2 || IsInt(a1))) entry += c->checked_entry_words;
    return entry;
}
__attribute__((always_inline)) inline object *stack_own_activation(char *mb, symtab_ptr r, const routine_cells *c,
                                                                  const object *arg_words) {
    const int n = c->quick_self_args;
    if (n == 1) return stack_own_activation<1>(mb, r, c, arg_words);
    if (n == 2) return stack_own_activation<2>(mb, r, c, arg_words);
    return stack_own_activation<0>(mb, r, c, arg_words);
}

// A value a return took out of a cell, released out of line: the common
// case, an integer, costs the return one test.
[[gnu::noinline]] void release_restored(object old);

// Cell p given back `v`, its value released.
__attribute__((always_inline)) inline void restore_cell(object *p, object v) {
    object old = *p;
    *p = v;
    if (IsBlock(old)) release_restored(old);
}

// The return of a call marked STACKED_CALL: r's cells are released and
// given back the activation on top of the task's stack of saved cells.
__attribute__((always_inline)) inline void unstack_own_activation(symtab_ptr r) {
    const routine_cells *c = r == self_cells_routine ? self_cells : cells_of(r);
    const int count = c->count;
    object *const *const cells = c->cell;
    object *const saved = saved_stack.top - count;
    OSTRUNE_CHECK(saved >= saved_stack.base);
    saved_stack.top = saved;
    c->stacked--;
    switch (count) {
    case 6: restore_cell(cells[5], saved[5]); [[fallthrough]];
    case 5: restore_cell(cells[4], saved[4]); [[fallthrough]];
    case 4: restore_cell(cells[3], saved[3]); [[fallthrough]];
    case 3: restore_cell(cells[2], saved[2]); [[fallthrough]];
    case 2: restore_cell(cells[1], saved[1]); [[fallthrough]];
    case 1: restore_cell(cells[0], saved[0]); [[fallthrough]];
    case 0: break;
    default:
        for (int k = 0; k < count; k++) restore_cell(cells[k], saved[k]);
    }
}

// The values of r's cells are released and the cells left free.
void release_privates(symtab_ptr r);  // out of line
inline void release_activation(symtab_ptr r) {
    const routine_cells *c = cells_of(r);
    const int count = c->count;
    object *const *cells = c->cell;
    for (int k = 0; k < count; k++) {
        object *cell = cells[k];
        object v = *cell;
        *cell = NOVALUE;
        // A slot temp holds a raw slot offset, never a counted reference;
        // the cell stores clear it to 0, so only objects reach here.
        DeRef1(v);
    }
    r->resident_task = -1;
}

// The cells on a return from r to its caller by a call not marked
// STACKED_CALL: r's released, the caller's resident (caller null: a
// call-back's frame, nothing to restore).
__attribute__((always_inline)) inline void return_activation(symtab_ptr r, symtab_ptr caller) {
    release_activation(r);
    if (caller && caller->resident_task != current_task) restore_privates(caller);
}

// The return of a task's first routine, whose frame is still on the call
// stack: its cells as after any return.
void leave_first_activation(symtab_ptr r);

// Some activation of r waits displaced (in a saved block or on a task's
// stack of saved cells).
bool has_displaced_activation(symtab_ptr r);  // out of line: only a loop's first pass asks
