// The dispatcher: one function whose handlers come from the family files
// handlers_*.inc, with the integer, in-range and unshared fast paths inline
// and the rest in exec_slow.cpp / exec_builtins.cpp.
//
// Operand words are region offsets (handoff/handoff.h): an S word is the offset
// of a record whose first word is the value cell, a J word the offset of an IL
// word. pc is the address of the instruction's opcode word; operand k is pc[k].
#include <cstring>
#include <cmath>

#include "executor/call_stack.h"
#include "executor/dispatch.h"
#include "executor/exec_builtins.h"
#include "executor/exec_slow.h"
#include "executor/fatal.h"
#include "executor/fuse.h"
#include "executor/lookup.h"
#include "executor/program.h"
#include "executor/tasks.h"
#include "handoff/opcodes.h"
#include "runtime/arithmetic.h"
#include "runtime/compare.h"
#include "runtime/machine.h"
#include "runtime/os_services.h"
#include "runtime/puts.h"
#include "runtime/random.h"
#include "runtime/sequences.h"

// Value cell, record and jump target of operand k. A cell or target is the
// value of a record of the symbol block, a call-back temporary, or the
// routine id or arguments of a task entry (its start code's operands).
#ifdef OSTRUNE_CHECKED
namespace {
// Tells whether an operand word names a place that may hold a value, by trying the symbol block
// first, then the task table, then the call-back temporaries. It backs the CELL check, so in the
// checked build it runs once for each operand access.
bool is_cell_offset(uint32_t off) {
    // The end is the record one past the last symbol, so the range is half open: symbols are
    // numbered from 1 and record symbol_count() + 1 is already outside.
    uint32_t first = to_offset(symbol_record(1)), end = to_offset(symbol_record(symbol_count() + 1));
    // The remainder test rejects an offset that falls inside the block but in the middle of a
    // record, where the first word would not be a value cell.
    if (off >= first && off < end && (off - first) % sizeof(symtab_entry) == 0) return true;
    // A task entry contributes two cells, its routine id and its argument sequence, because the
    // start code of a task calls through them like ordinary operands.
    for (int t = 0; t < tcb_size; t++)
        if (off == to_offset(&tcb[t].rid) || off == to_offset(&tcb[t].args)) return true;
    if (off == to_offset(call_back_result)) return true;
    // The call-back argument cells are used from index 1 to 9; index 0 is not accepted here.
    for (int i = 1; i <= 9; i++)
        if (off == to_offset(call_back_arg[i])) return true;
    return false;
}
}  // namespace
// The comma keeps the macro an expression, so CELL can stand wherever the unchecked form does. The
// word is cast to unsigned before it is added to mb: an offset of 2^31 or more would otherwise
// turn into a negative distance.
#define CELL(k) (OSTRUNE_CHECK(is_cell_offset((uint32_t)pc[k])), (object *)(mb + (uint32_t)pc[k]))
#define TARGET(k) CELL(k)
#else
// The unchecked form is a plain addition to the region base. It relies on load having put a valid
// cell offset in the word.
#define CELL(k) ((object *)(mb + (uint32_t)pc[k]))
#define TARGET(k) ((object *)(mb + (uint32_t)pc[k]))
#endif
// VAL is an lvalue read straight from the cell and takes no reference. A handler that keeps the
// value or stores it elsewhere must Ref it first.
#define VAL(k) (*CELL(k))
// The same word serves as cell and as symbol: the value is the first member of the record, so SYM
// and CELL give the same address under two types.
#define SYM(k) ((symtab_ptr)(mb + (uint32_t)pc[k]))
// JUMP overwrites pc, and the other macros index from pc. A handler must therefore finish reading
// and writing its operands before it jumps.
#define JUMP(k) (pc = (object *)(mb + (uint32_t)pc[k]))
// The slot whose offset a slot temp holds.
#define SLOT(k) ((object *)(mb + (uint32_t)VAL(k)))
// Blocks and elements through the region base in a register: the global
// would be reloaded after every store (no strict aliasing).
#define SEQ_AT(o) ((s1 *)(mb + ((uint32_t)(o) << 3)))
// Element i of a sequence is ELEMS_OF(s)[i] with i counted from 1. Code that wants a pointer to
// the first element adds 1, as the call by routine id does.
#define ELEMS_OF(s) ((object *)(mb + (s)->elems))
// The shift works on 32 bits, so the top three bits of the handle drop out and the rest becomes a
// byte offset in steps of 8. The caller must already know that the value is a double; an integer
// would be turned into a meaningless address.
#define DBL_AT(o) (((const d *)(mb + ((uint32_t)(o) << 3)))->dbl)

namespace {

// Copy-on-write of the sequence held in a cell or slot: a private block.
inline s1 *private_seq(object *cell, object *pc) {
    // The cell must hold a sequence; callers test that first, or follow a slot that an earlier
    // step found to hold one.
    s1 *s = SeqPtr(*cell);
    // A count of 1 means this cell is the only holder, so the block can be changed in place. With
    // a higher count a write would show through in the other holders.
    if (s->refs != 1) {
        tpc = pc;  // the copy allocates
        // The copy takes the place of the shared block in the cell by a plain store; no count is
        // adjusted here. Afterwards only the returned pointer is good for writing, since a pointer
        // taken before the call may still lead to the shared block.
        s = SequenceCopy(s);
        *cell = MakeSeq(s);
    }
    return s;
}

inline bool in_range(object i, const s1 *s) {
    return IsInt(i) && (uint32_t)(i - 1) < (uint32_t)s->length;
}

// Products that the quick tests prove to fit 31 bits stay integers.
inline bool product_fits(int32_t a, int32_t b) {
    // The first branch takes an a that fits 16 bits. With b up to 16383 in size the largest
    // product is 32768 * 16383 = 536,838,144, below 2^30.
    if (a == (int16_t)a) {
        if (b >= -16383 && b <= 16383) return true;
        // An a of 8 bits leaves room for a b of 22 bits plus sign: 128 * 4194303 = 536,870,784,
        // again below 2^30.
        if (a == (int8_t)a && b >= -4194303 && b <= 4194303) return true;
        // The mirror of the first test, with b as the 16-bit factor. A false answer only means not
        // proven: 20000 * 20000 = 400,000,000 is below 2^30 but passes none of the tests, so the
        // caller computes it in doubles.
        return b == (int16_t)b && a >= -16383 && a <= 16383;
    }
    // Here a is wider than 16 bits, so the product is accepted only for a b that fits 8 bits.
    return b == (int8_t)b && a >= -4194303 && a <= 4194303;
}

// Gives a fresh double block on each call, as an expression that can stand inside StoreCell.
// store_double is the form that can reuse the block already in the target.
inline object dbl_result(double v) { return new_double(v); }

// A double result goes into the target's own double block when nobody else
// holds it: steady-state floating-point loops then allocate nothing.
//
// A block released by a store (a temporary that a comparison turned into
// 0/1, an element replaced) goes to the double pool (values/object.h) and serves
// the next double result that has no block of its own.
__attribute__((always_inline)) inline void store_double(char *mb, object *cell, double r, object *pc) {
    object old = *cell;
    if (__builtin_expect(IsDouble(old), 1)) {
        d *p = (d *)(mb + ((uint32_t)old << 3));
        if (__builtin_expect(p->refs == 1, 1)) {
            p->dbl = r;
            return;
        }
    }
    tpc = pc;
    *cell = new_double(r);
    release_old(old);
}

// An integer result (0/1 of a comparison) into a cell.
inline void store_int(object *cell, object v) { StoreCell(cell, v); }
// The region base is passed in so that it stays in a register across stores.
// The integer path of a for-loop head (initial a, limit and increment all
// integers, limit + increment in range): leave the loop at once, or rewrite
// the end instruction into the integer form for this direction and step
// (the general form while the routine has displaced activations, which may
// run the same loop with other bounds). Returns the next pc.
inline object *for_int_head(char *mb, object *pc, object a, object limit, object inc) {
    object *exit = (object *)(mb + (uint32_t)pc[6]);
    int form;
    if (inc >= 0) {
        if (a > limit) return exit;
        form = inc == 1 ? OP_ENDFOR_INT_UP1 : OP_ENDFOR_INT_UP;
    } else {
        if (a < limit) return exit;
        form = inc == -1 ? OP_ENDFOR_INT_DOWN1 : OP_ENDFOR_INT_DOWN;
    }
    object *end = exit - 5;
    if (end[0] != opcode_word(form))
        end[0] = opcode_word(has_displaced_activation((symtab_ptr)(mb + (uint32_t)pc[4])) ? OP_ENDFOR : form);
    return pc + 7;
}

// Asked only where the two operands are not both integers: a double is the
// likely case, and its load the straight path.
inline double as_double(const char *mb, object a) {
    return __builtin_expect(IsInt(a), 0) ? (double)a : ((const d *)(mb + ((uint32_t)a << 3)))->dbl;
}

}  // namespace

void do_exec(object *start) {
#if OSTRUNE_SWITCH_DISPATCH
    // An opcode without a handler has no case and falls to the default.
    static const int32_t localjumptab[MAX_OPCODE] = {
#define OSTRUNE_JUMP_ENTRY(number, ...) number,
        OSTRUNE_OPCODES(OSTRUNE_JUMP_ENTRY)
#undef OSTRUNE_JUMP_ENTRY
    };
#else
    // Label distances are not constant expressions in C++: the table is
    // filled on the first entry (the one with no code, at load). The flags
    // column picks the label: the opcode's own, or the shared one of the
    // opcodes without a handler.
    static int32_t localjumptab[MAX_OPCODE];
    char *const vm_base = (char *)&&vm_OP_LESS;
    if (!localjumptab[OP_GREATER_EQ - 1]) {
        int k = 0;
#define OSTRUNE_HANDLER_0(name) &&vm_##name
#define OSTRUNE_HANDLER_REJECT(name) &&vm_no_handler
#define OSTRUNE_HANDLER_RESERVED(name) &&vm_no_handler
#define OSTRUNE_HANDLER_RESERVED_REJECT(name) &&vm_no_handler
#define OSTRUNE_JUMP_ENTRY(number, name, layout, result, shape, flags, base) \
        localjumptab[k++] = (int32_t)((char *)OSTRUNE_HANDLER_##flags(name) - vm_base);
        OSTRUNE_OPCODES(OSTRUNE_JUMP_ENTRY)
#undef OSTRUNE_JUMP_ENTRY
#undef OSTRUNE_HANDLER_0
#undef OSTRUNE_HANDLER_REJECT
#undef OSTRUNE_HANDLER_RESERVED
#undef OSTRUNE_HANDLER_RESERVED_REJECT
    }
#endif
    static_assert(sizeof(localjumptab) / sizeof(localjumptab[0]) == MAX_OPCODE);
    if (!start) {
        jumptab = localjumptab;
        return;
    }
    char *const mb = mem_base;
    object *pc = start;
    // A function's result travels from its return to the caller's target.
    object result_val = NOVALUE;
    object *result_target = nullptr;
    symtab_ptr r;
    object a, b, v;
    // An atom result handed to the next instruction unboxed (the KEEP and
    // TAKE forms of handlers_arithmetic.inc): an integer in kept_word, or
    // KEPT_DOUBLE there and the double in kept, or KEPT_IN_CELL (neither
    // integer word) when the result went to its cell. One word for both
    // the kind and the integer: the dispatcher has few registers to spare.
    constexpr object KEPT_DOUBLE = NOVALUE, KEPT_IN_CELL = MIN_ATOM - 1;
    object kept_word = KEPT_IN_CELL;
    double kept = 0.0;
    object *cell;
    bool is_func;
    Executing = 1;
    tpc = pc;

    VM_DISPATCH() {
        // The handlers, family by family; each file reads the operands through
        // the macros above and ends every handler in VM_NEXT().
#include "executor/handlers_arithmetic.inc"
#include "executor/handlers_jumps.inc"
#include "executor/handlers_calls.inc"
#include "executor/handlers_sequences.inc"
        // The shapes of a built-in's handler: the call with the operand values
        // (FUNCn into the target, PROCn without one).
#define BUILTIN_FUNC1(OPNAME, CALL)                                            \
    VM_CASE(OPNAME) {                                                          \
        tpc = pc;                                                              \
        StoreCell(TARGET(2), CALL(VAL(1)));                                   \
        pc += 3;                                                               \
        VM_NEXT();                                                             \
    }
#define BUILTIN_FUNC2(OPNAME, CALL)                                            \
    VM_CASE(OPNAME) {                                                          \
        tpc = pc;                                                              \
        StoreCell(TARGET(3), CALL(VAL(1), VAL(2)));                           \
        pc += 4;                                                               \
        VM_NEXT();                                                             \
    }
#define BUILTIN_FUNC3(OPNAME, CALL)                                            \
    VM_CASE(OPNAME) {                                                          \
        tpc = pc;                                                              \
        StoreCell(TARGET(4), CALL(VAL(1), VAL(2), VAL(3)));                   \
        pc += 5;                                                               \
        VM_NEXT();                                                             \
    }
#define BUILTIN_FUNC0(OPNAME, CALL)                                            \
    VM_CASE(OPNAME) {                                                          \
        tpc = pc;                                                              \
        StoreCell(TARGET(1), CALL());                                         \
        pc += 2;                                                               \
        VM_NEXT();                                                             \
    }
#define BUILTIN_PROC0(OPNAME, CALL)                                            \
    VM_CASE(OPNAME) {                                                          \
        tpc = pc;                                                              \
        CALL();                                                                \
        pc += 1;                                                               \
        VM_NEXT();                                                             \
    }
#define BUILTIN_PROC1(OPNAME, CALL)                                            \
    VM_CASE(OPNAME) {                                                          \
        tpc = pc;                                                              \
        CALL(VAL(1));                                                          \
        pc += 2;                                                               \
        VM_NEXT();                                                             \
    }
#define BUILTIN_PROC2(OPNAME, CALL)                                            \
    VM_CASE(OPNAME) {                                                          \
        tpc = pc;                                                              \
        CALL(VAL(1), VAL(2));                                                  \
        pc += 3;                                                               \
        VM_NEXT();                                                             \
    }
#define BUILTIN_PROC3(OPNAME, CALL)                                            \
    VM_CASE(OPNAME) {                                                          \
        tpc = pc;                                                              \
        CALL(VAL(1), VAL(2), VAL(3));                                          \
        pc += 4;                                                               \
        VM_NEXT();                                                             \
    }
#include "executor/handlers_builtins.inc"
#include "executor/handlers_tasks.inc"
#undef BUILTIN_FUNC0
#undef BUILTIN_FUNC1
#undef BUILTIN_FUNC2
#undef BUILTIN_FUNC3
#undef BUILTIN_PROC0
#undef BUILTIN_PROC1
#undef BUILTIN_PROC2
#undef BUILTIN_PROC3

        // ---- the opcodes without a handler; load rejects some of them ----------------------
        VM_NO_HANDLER() {
            tpc = pc;
            RTFatal("UNKNOWN IL OPCODE");
        }
    }
}
