// The dispatcher: every instruction's handler, with the integer, in-range and
// unshared fast paths inline and the rest in exec_slow.cpp / exec_builtins.cpp.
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
bool is_cell_offset(uint32_t off) {
    uint32_t first = to_offset(symbol_record(1)), end = to_offset(symbol_record(symbol_count() + 1));
    if (off >= first && off < end && (off - first) % sizeof(symtab_entry) == 0) return true;
    for (int t = 0; t < tcb_size; t++)
        if (off == to_offset(&tcb[t].rid) || off == to_offset(&tcb[t].args)) return true;
    if (off == to_offset(call_back_result)) return true;
    for (int i = 1; i <= 9; i++)
        if (off == to_offset(call_back_arg[i])) return true;
    return false;
}
}  // namespace
#define CELL(k) (OSTRUNE_CHECK(is_cell_offset((uint32_t)pc[k])), (object *)(mb + (uint32_t)pc[k]))
#define TARGET(k) CELL(k)
#else
#define CELL(k) ((object *)(mb + (uint32_t)pc[k]))
#define TARGET(k) ((object *)(mb + (uint32_t)pc[k]))
#endif
#define VAL(k) (*CELL(k))
#define SYM(k) ((symtab_ptr)(mb + (uint32_t)pc[k]))
#define JUMP(k) (pc = (object *)(mb + (uint32_t)pc[k]))
// The slot whose offset a slot temp holds.
#define SLOT(k) ((object *)(mb + (uint32_t)VAL(k)))
// Blocks and elements through the region base in a register: the global
// would be reloaded after every store (no strict aliasing).
#define SEQ_AT(o) ((s1 *)(mb + ((uint32_t)(o) << 3)))
#define ELEMS_OF(s) ((object *)(mb + (s)->elems))
#define DBL_AT(o) (((const d *)(mb + ((uint32_t)(o) << 3)))->dbl)

namespace {

// Copy-on-write of the sequence held in a cell or slot: a private block.
inline s1 *private_seq(object *cell, object *pc) {
    s1 *s = SeqPtr(*cell);
    if (s->refs != 1) {
        tpc = pc;  // the copy allocates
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
    if (a == (int16_t)a) {
        if (b >= -16383 && b <= 16383) return true;
        if (a == (int8_t)a && b >= -4194303 && b <= 4194303) return true;
        return b == (int16_t)b && a >= -16383 && a <= 16383;
    }
    return b == (int8_t)b && a >= -4194303 && a <= 4194303;
}

inline object dbl_result(double v) { return new_double(v); }

// A double result goes into the target's own double block when nobody else
// holds it: steady-state floating-point loops then allocate nothing.
//
// A block released by a store (a temporary that a comparison turned into
// 0/1, an element replaced) goes to the double pool (values/object.h) and serves
// the next double result that has no block of its own.
inline void store_double(char *mb, object *cell, double r, object *pc) {
    object old = *cell;
    if (IsDouble(old)) {
        d *p = (d *)(mb + ((uint32_t)old << 3));
        if (p->refs == 1) {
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
        end[0] = opcode_word(((symtab_ptr)(mb + (uint32_t)pc[4]))->saved_privates ? OP_ENDFOR : form);
    return pc + 7;
}

inline double as_double(const char *mb, object a) {
    return IsInt(a) ? (double)a : ((const d *)(mb + ((uint32_t)a << 3)))->dbl;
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
    object *cell;
    bool is_func;
    Executing = 1;
    tpc = pc;

    VM_DISPATCH() {
        // ---- comparisons and logic as values --------------------------------
#define COMPARE_OP(OPNAME, CMP)                                                \
    VM_CASE(OPNAME) {                                                          \
        a = VAL(1);                                                            \
        b = VAL(2);                                                            \
        if (BothInt(a, b)) {                                                  \
            store_int(TARGET(3), (a CMP b));                                   \
        } else if (IsAtom(a) && IsAtom(b)) {                                 \
            store_int(TARGET(3), (as_double(mb, a) CMP as_double(mb, b)));             \
        } else {                                                               \
            tpc = pc;                                                          \
            StoreCell(TARGET(3), binary_op(OPNAME, a, b));                    \
        }                                                                      \
        pc += 4;                                                               \
        VM_NEXT();                                                             \
    }
        COMPARE_OP(OP_LESS, <)
        COMPARE_OP(OP_GREATER_EQ, >=)
        COMPARE_OP(OP_EQUALS, ==)
        COMPARE_OP(OP_NOT_EQUAL, !=)
        COMPARE_OP(OP_LESS_EQ, <=)
        COMPARE_OP(OP_GREATER, >)
#undef COMPARE_OP

#define INT_BINARY_OP(OPNAME, EXPR)                                            \
    VM_CASE(OPNAME) {                                                          \
        a = VAL(1);                                                            \
        b = VAL(2);                                                            \
        if (BothInt(a, b)) {                                                  \
            StoreCell(TARGET(3), (EXPR));                                     \
        } else {                                                               \
            tpc = pc;                                                          \
            StoreCell(TARGET(3), binary_op(OPNAME, a, b));                    \
        }                                                                      \
        pc += 4;                                                               \
        VM_NEXT();                                                             \
    }
        INT_BINARY_OP(OP_AND, (a != 0 && b != 0))
        INT_BINARY_OP(OP_OR, (a != 0 || b != 0))
        INT_BINARY_OP(OP_XOR, ((a != 0) != (b != 0)))
        INT_BINARY_OP(OP_AND_BITS, (a & b))
        INT_BINARY_OP(OP_OR_BITS, (a | b))
        INT_BINARY_OP(OP_XOR_BITS, (a ^ b))
        INT_BINARY_OP(OP_POWER, (tpc = pc, power(a, b)))  // power() can fail
#undef INT_BINARY_OP

        VM_CASE(OP_NOT) {
            a = VAL(1);
            if (IsInt(a)) {
                StoreCell(TARGET(2), a == 0);
            } else {
                tpc = pc;
                StoreCell(TARGET(2), unary_op(OP_NOT, a));
            }
            pc += 3;
            VM_NEXT();
        }

        // ---- arithmetic ------------------------------------------------------
        // A fused form (executor/fuse.cpp) is the operator followed by the
        // OP_ATOM_CHECK of its target: an atom result passes the check, so
        // the fast paths step over it and the general path leaves it to run.
#define ARITH_OP(OPNAME, BASE, STEP, INT_RESULT, DBL_OP)                       \
    VM_CASE(OPNAME) {                                                          \
        a = VAL(1);                                                            \
        b = VAL(2);                                                            \
        if (BothInt(a, b)) {                                                  \
            StoreCell(TARGET(3), INT_RESULT);                                 \
            pc += STEP;                                                        \
        } else if (IsAtom(a) && IsAtom(b)) {                                 \
            store_double(mb, TARGET(3), as_double(mb, a) DBL_OP as_double(mb, b), pc); \
            pc += STEP;                                                        \
        } else {                                                               \
            tpc = pc;                                                          \
            StoreCell(TARGET(3), binary_op(BASE, a, b));                      \
            pc += 4;                                                           \
        }                                                                      \
        VM_NEXT();                                                             \
    }
#define INT_SUM(EXPR) (v = (EXPR), FitsInt(v) ? v : dbl_result((double)v))
#define INT_PRODUCT (product_fits(a, b) ? a * b : dbl_result((double)a * (double)b))
        ARITH_OP(OP_PLUS, OP_PLUS, OPERATOR_WORDS, INT_SUM(a + b), +)
        ARITH_OP(OP_PLUS_ATOM, OP_PLUS, ATOM_CHECKED_WORDS, INT_SUM(a + b), +)
        ARITH_OP(OP_MINUS, OP_MINUS, OPERATOR_WORDS, INT_SUM(a - b), -)
        ARITH_OP(OP_MINUS_ATOM, OP_MINUS, ATOM_CHECKED_WORDS, INT_SUM(a - b), -)
        ARITH_OP(OP_MULTIPLY, OP_MULTIPLY, OPERATOR_WORDS, INT_PRODUCT, *)
        ARITH_OP(OP_MULTIPLY_ATOM, OP_MULTIPLY, ATOM_CHECKED_WORDS, INT_PRODUCT, *)
#undef ARITH_OP
        // Two operators through a temporary that only the second reads,
        // fused at load: on atoms the first result stays in a register and
        // the temporary is not written. When the first operator is not on
        // two atoms (integers keep their own rules) it runs alone; when the
        // second's other operand is no atom, the temporary is stored and
        // the second runs alone. STEP: past the second (and its check).
#define CHAIN_OP(OPNAME, FIRST, INT_RESULT, DBL_OP1, DBL_OP2, STEP)            \
    VM_CASE(OPNAME) {                                                          \
        a = VAL(1);                                                            \
        b = VAL(2);                                                            \
        if (BothInt(a, b)) {                                                  \
            StoreCell(TARGET(3), INT_RESULT);                                 \
            pc += 4;                                                           \
            VM_NEXT();                                                         \
        }                                                                      \
        if (!IsAtom(a) || !IsAtom(b)) {                                      \
            tpc = pc;                                                          \
            StoreCell(TARGET(3), binary_op(FIRST, a, b));                     \
            pc += 4;                                                           \
            VM_NEXT();                                                         \
        }                                                                      \
        {                                                                      \
            double r = as_double(mb, a) DBL_OP1 as_double(mb, b);              \
            object x = VAL(OPERATOR_WORDS + 1), y = VAL(OPERATOR_WORDS + 2);   \
            bool x_is_r = pc[OPERATOR_WORDS + 1] == pc[3];                     \
            bool y_is_r = pc[OPERATOR_WORDS + 2] == pc[3];                     \
            if ((x_is_r || IsAtom(x)) && (y_is_r || IsAtom(y))) {            \
                double u = x_is_r ? r : as_double(mb, x);                      \
                double w = y_is_r ? r : as_double(mb, y);                      \
                store_double(mb, TARGET(OPERATOR_WORDS + 3), u DBL_OP2 w, pc + OPERATOR_WORDS); \
                pc += STEP;                                                    \
                VM_NEXT();                                                     \
            }                                                                  \
            store_double(mb, TARGET(3), r, pc);                                \
            pc += 4;                                                           \
            VM_NEXT();                                                         \
        }                                                                      \
    }
#define CHAIN_OPS(NAME, INT_RESULT, DBL_OP1)                                   \
        CHAIN_OP(NAME##_PLUS, NAME, INT_RESULT, DBL_OP1, +, CHAIN_WORDS)                 \
        CHAIN_OP(NAME##_PLUS_ATOM, NAME, INT_RESULT, DBL_OP1, +, CHAIN_CHECKED_WORDS)           \
        CHAIN_OP(NAME##_MINUS, NAME, INT_RESULT, DBL_OP1, -, CHAIN_WORDS)                \
        CHAIN_OP(NAME##_MINUS_ATOM, NAME, INT_RESULT, DBL_OP1, -, CHAIN_CHECKED_WORDS)          \
        CHAIN_OP(NAME##_MULTIPLY, NAME, INT_RESULT, DBL_OP1, *, CHAIN_WORDS)             \
        CHAIN_OP(NAME##_MULTIPLY_ATOM, NAME, INT_RESULT, DBL_OP1, *, CHAIN_CHECKED_WORDS)
        CHAIN_OPS(OP_PLUS, INT_SUM(a + b), +)
        CHAIN_OPS(OP_MINUS, INT_SUM(a - b), -)
        CHAIN_OPS(OP_MULTIPLY, INT_PRODUCT, *)
#undef CHAIN_OPS
#undef CHAIN_OP
#undef INT_PRODUCT
#undef INT_SUM
#define DIVIDE_OP(OPNAME, STEP)                                                \
    VM_CASE(OPNAME) {                                                          \
        a = VAL(1);                                                            \
        b = VAL(2);                                                            \
        tpc = pc;                                                              \
        if (BothInt(a, b)) {                                                  \
            if (b == 0) divide_by_zero();                                      \
            if (a % b == 0 && !(a == MININT && b == -1))                       \
                StoreCell(TARGET(3), a / b);                                  \
            else                                                               \
                StoreCell(TARGET(3), dbl_result((double)a / (double)b));      \
            pc += STEP;                                                        \
        } else if (IsAtom(a) && IsAtom(b)) {                                 \
            double y = as_double(mb, b);                                       \
            if (y == 0.0) divide_by_zero();                                    \
            store_double(mb, TARGET(3), as_double(mb, a) / y, pc);             \
            pc += STEP;                                                        \
        } else {                                                               \
            StoreCell(TARGET(3), binary_op(OP_DIVIDE, a, b));                 \
            pc += 4;                                                           \
        }                                                                      \
        VM_NEXT();                                                             \
    }
        DIVIDE_OP(OP_DIVIDE, OPERATOR_WORDS)
        DIVIDE_OP(OP_DIVIDE_ATOM, ATOM_CHECKED_WORDS)
#undef DIVIDE_OP
        VM_CASE(OP_REMAINDER) {
            a = VAL(1);
            b = VAL(2);
            tpc = pc;
            if (BothInt(a, b)) {
                if (b == 0) RTFatal("Can't get remainder of a number divided by 0");
                StoreCell(TARGET(3), a % b);
            } else if (IsAtom(a) && IsAtom(b)) {
                double y = as_double(mb, b);
                if (y == 0.0) remainder_by_zero();
                store_double(mb, TARGET(3), remainder_of(as_double(mb, a), y), pc);
            } else {
                StoreCell(TARGET(3), binary_op(OP_REMAINDER, a, b));
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_FLOOR_DIV) {
            a = VAL(1);
            b = VAL(2);
            tpc = pc;
            if (BothInt(a, b)) {
                if (b == 0) divide_by_zero();
                if (a >= 0 && b > 0) {
                    StoreCell(TARGET(3), a / b);
                } else {
                    double q = std::floor((double)a / (double)b);
                    StoreCell(TARGET(3), std::fabs(q) <= MAXINT_DBL ? (object)q : dbl_result(q));
                }
            } else if (IsAtom(a) && IsAtom(b)) {
                double y = as_double(mb, b);
                if (y == 0.0) divide_by_zero();
                StoreCell(TARGET(3), floor_result(std::floor(as_double(mb, a) / y)));
            } else {
                object t = binary_op(OP_DIVIDE, a, b);
                StoreCell(TARGET(3), unary_op(OP_FLOOR, t));
                DeRef1(t);
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_NEGATE) {
            a = VAL(1);
            if (IsInt(a)) {
                StoreCell(TARGET(2), a == MININT ? dbl_result(-(double)MININT) : -a);
            } else {
                tpc = pc;
                StoreCell(TARGET(2), unary_op(OP_NEGATE, a));
            }
            pc += 3;
            VM_NEXT();
        }
        VM_CASE(OP_NOT_BITS) {
            a = VAL(1);
            if (IsInt(a)) {
                StoreCell(TARGET(2), ~a);
            } else {
                tpc = pc;
                StoreCell(TARGET(2), unary_op(OP_NOT_BITS, a));
            }
            pc += 3;
            VM_NEXT();
        }
        VM_CASE(OP_FLOOR) {
            a = VAL(1);
            tpc = pc;
            if (IsInt(a)) {
                StoreCell(TARGET(2), a);
            } else if (IsAtom(a)) {
                StoreCell(TARGET(2), floor_result(std::floor(DBL_AT(a))));
            } else {
                StoreCell(TARGET(2), unary_op(OP_FLOOR, a));
            }
            pc += 3;
            VM_NEXT();
        }
#define MATH_OP(OPNAME)                                                        \
    VM_CASE(OPNAME) {                                                          \
        tpc = pc;                                                              \
        StoreCell(TARGET(2), unary_op(OPNAME, VAL(1)));                       \
        pc += 3;                                                               \
        VM_NEXT();                                                             \
    }
        VM_CASE(OP_SQRT) {
            // A non-negative atom (or a NaN) has its root taken here, into the
            // target's own block; a negative one gets the library's message.
            a = VAL(1);
            if (IsAtom(a) && !(as_double(mb, a) < 0.0)) {
                store_double(mb, TARGET(2), std::sqrt(as_double(mb, a)), pc);
            } else {
                tpc = pc;
                StoreCell(TARGET(2), unary_op(OP_SQRT, a));
            }
            pc += 3;
            VM_NEXT();
        }
        MATH_OP(OP_SIN)
        MATH_OP(OP_COS)
        MATH_OP(OP_TAN)
        MATH_OP(OP_ARCTAN)
        MATH_OP(OP_LOG)
#undef MATH_OP
        VM_CASE(OP_PLUS1) {
            a = VAL(1);
            if (IsInt(a)) {
                StoreCell(TARGET(3), a == MAXINT ? dbl_result((double)MAXINT + 1.0) : a + 1);
            } else if (IsAtom(a)) {
                store_double(mb, TARGET(3), 1.0 + DBL_AT(a), pc);
            } else {
                tpc = pc;
                StoreCell(TARGET(3), binary_op(OP_PLUS, 1, a));
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_DIV2) {
            a = VAL(1);
            if (IsInt(a)) {
                StoreCell(TARGET(3), (a & 1) ? dbl_result((double)(a >> 1) + 0.5) : a >> 1);
            } else if (IsAtom(a)) {
                store_double(mb, TARGET(3), DBL_AT(a) / 2.0, pc);
            } else {
                tpc = pc;
                StoreCell(TARGET(3), binary_op(OP_DIVIDE, a, 2));
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_FLOOR_DIV2) {
            a = VAL(1);
            if (IsInt(a)) {
                StoreCell(TARGET(3), a >> 1);
            } else if (IsAtom(a)) {
                tpc = pc;
                StoreCell(TARGET(3), floor_result(std::floor(DBL_AT(a) / 2.0)));
            } else {
                tpc = pc;
                object t = binary_op(OP_DIVIDE, a, 2);
                StoreCell(TARGET(3), unary_op(OP_FLOOR, t));
                DeRef1(t);
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_COMPARE) {
            a = VAL(1);
            b = VAL(2);
            if (BothInt(a, b)) {
                StoreCell(TARGET(3), (a > b) - (a < b));
            } else {
                tpc = pc;
                StoreCell(TARGET(3), compare(a, b));
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_EQUAL) {
            a = VAL(1);
            b = VAL(2);
            if (a == b) {
                StoreCell(TARGET(3), 1);
            } else if (BothInt(a, b)) {
                StoreCell(TARGET(3), 0);
            } else {
                tpc = pc;
                StoreCell(TARGET(3), compare(a, b) == 0);
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_RAND) {
            a = VAL(1);
            tpc = pc;
            if (IsInt(a)) {
                if (a <= 0) RTFatal("argument to rand() must be >= 1");
                StoreCell(TARGET(2), (object)(good_rand() % (uint32_t)a) + 1);
            } else {
                StoreCell(TARGET(2), unary_op(OP_RAND, a));
            }
            pc += 3;
            VM_NEXT();
        }

        // ---- integer-variable targets: no reference counting -----------------
        VM_CASE(OP_PLUS_INT) {
            a = VAL(1);
            b = VAL(2);
            if (BothInt(a, b) && FitsInt(a + b)) {
                *TARGET(3) = a + b;
                pc += 4;
                VM_NEXT();
            }
            tpc = pc;
            exec_int_target_overflow(pc, BothInt(a, b) ? dbl_result((double)(a + b)) : binary_op(OP_PLUS, a, b));
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_MINUS_INT) {
            a = VAL(1);
            b = VAL(2);
            if (BothInt(a, b) && FitsInt(a - b)) {
                *TARGET(3) = a - b;
                pc += 4;
                VM_NEXT();
            }
            tpc = pc;
            exec_int_target_overflow(pc, BothInt(a, b) ? dbl_result((double)(a - b)) : binary_op(OP_MINUS, a, b));
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_PLUS1_INT) {
            a = VAL(1);
            if (IsInt(a) && a != MAXINT) {
                *TARGET(3) = a + 1;
                pc += 4;
                VM_NEXT();
            }
            tpc = pc;
            exec_int_target_overflow(pc, IsInt(a) ? dbl_result((double)a + 1.0) : binary_op(OP_PLUS, 1, a));
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_ASSIGN_INT) {
            *TARGET(2) = VAL(1);
            pc += 3;
            VM_NEXT();
        }

        // ---- branches --------------------------------------------------------
        VM_CASE(OP_IF)
        VM_CASE(OP_WHILE) {
            a = VAL(1);
            if (IsInt(a)) {
                if (a == 0) {
                    JUMP(2);
                    VM_NEXT();
                }
            } else {
                tpc = pc;
                if (!is_true(a)) {
                    JUMP(2);
                    VM_NEXT();
                }
            }
            pc += 3;
            VM_NEXT();
        }
        VM_CASE(OP_IF_NOT) {
            a = VAL(1);
            if (IsInt(a)) {
                if (a != 0) {
                    JUMP(2);
                    VM_NEXT();
                }
            } else {
                // As `not cond` then the OP_IF rule: so a NaN jumps too.
                tpc = pc;
                if (!IsDouble(a)) atom_condition();
                if (!(DBL_AT(a) == 0.0)) {
                    JUMP(2);
                    VM_NEXT();
                }
            }
            pc += 3;
            VM_NEXT();
        }
#define IF_COMPARE(OPNAME, CMP)                                                \
    VM_CASE(OPNAME) {                                                          \
        a = VAL(1);                                                            \
        b = VAL(2);                                                            \
        if (BothInt(a, b)) {                                                  \
            if (a CMP b) {                                                     \
                pc += 4;                                                       \
                VM_NEXT();                                                     \
            }                                                                  \
        } else if (IsAtom(a) && IsAtom(b)) {                                 \
            if (as_double(mb, a) CMP as_double(mb, b)) {                               \
                pc += 4;                                                       \
                VM_NEXT();                                                     \
            }                                                                  \
        } else {                                                               \
            tpc = pc;                                                          \
            v = binary_op(jump_value_op(OPNAME), a, b);                           \
            bool t = is_true(v);                                               \
            DeRef1(v);                                                         \
            if (t) {                                                           \
                pc += 4;                                                       \
                VM_NEXT();                                                     \
            }                                                                  \
        }                                                                      \
        JUMP(3);                                                               \
        VM_NEXT();                                                             \
    }
        IF_COMPARE(OP_IF_LESS, <)
        IF_COMPARE(OP_IF_GREATER_EQ, >=)
        IF_COMPARE(OP_IF_EQUALS, ==)
        IF_COMPARE(OP_IF_NOT_EQUAL, !=)
        IF_COMPARE(OP_IF_LESS_EQ, <=)
        IF_COMPARE(OP_IF_GREATER, >)
#undef IF_COMPARE
        // A compare into a temporary and the jump that tests it, fused at
        // load: on atoms the temporary, dead after the jump, is not written,
        // so a double it holds keeps its block for the next double result.
        // The general path stores the value and leaves the jump to run.
        // STEP and WORD: the jump's end and its target word, from pc.
#define COMPARE_JUMP(OPNAME, BASE, CMP, STEP, WORD)                             \
    VM_CASE(OPNAME) {                                                          \
        a = VAL(1);                                                            \
        b = VAL(2);                                                            \
        if (BothInt(a, b)) {                                                  \
            if (a CMP b) {                                                     \
                pc += STEP;                                                    \
                VM_NEXT();                                                     \
            }                                                                  \
        } else if (IsAtom(a) && IsAtom(b)) {                                 \
            if (as_double(mb, a) CMP as_double(mb, b)) {                       \
                pc += STEP;                                                    \
                VM_NEXT();                                                     \
            }                                                                  \
        } else {                                                               \
            tpc = pc;                                                          \
            StoreCell(TARGET(3), binary_op(BASE, a, b));                      \
            pc += 4;                                                           \
            VM_NEXT();                                                         \
        }                                                                      \
        JUMP(WORD);                                                            \
        VM_NEXT();                                                             \
    }
#define COMPARE_JUMPS(NAME, CMP)                                               \
        COMPARE_JUMP(NAME##_IF, NAME, CMP, COMPARE_IF_WORDS, COMPARE_IF_JUMP)                               \
        COMPARE_JUMP(NAME##_AND_IF, NAME, CMP, COMPARE_AND_IF_WORDS, COMPARE_AND_IF_JUMP)
        COMPARE_JUMPS(OP_LESS, <)
        COMPARE_JUMPS(OP_GREATER_EQ, >=)
        COMPARE_JUMPS(OP_EQUALS, ==)
        COMPARE_JUMPS(OP_NOT_EQUAL, !=)
        COMPARE_JUMPS(OP_LESS_EQ, <=)
        COMPARE_JUMPS(OP_GREATER, >)
#undef COMPARE_JUMPS
#undef COMPARE_JUMP
#define IF_INT_COMPARE(OPNAME, CMP)                                            \
    VM_CASE(OPNAME) {                                                          \
        if (VAL(1) CMP VAL(2)) {                                               \
            pc += 4;                                                           \
        } else {                                                               \
            JUMP(3);                                                           \
        }                                                                      \
        VM_NEXT();                                                             \
    }
        IF_INT_COMPARE(OP_IF_LESS_INT, <)
        IF_INT_COMPARE(OP_IF_GREATER_EQ_INT, >=)
        IF_INT_COMPARE(OP_IF_EQUALS_INT, ==)
        IF_INT_COMPARE(OP_IF_NOT_EQUAL_INT, !=)
        IF_INT_COMPARE(OP_IF_LESS_EQ_INT, <=)
        IF_INT_COMPARE(OP_IF_GREATER_INT, >)
#undef IF_INT_COMPARE
        VM_CASE(OP_ELSE)
        VM_CASE(OP_ENDWHILE)
        VM_CASE(OP_EXIT) {
            JUMP(1);
            VM_NEXT();
        }

        // ---- short-circuit and/or ---------------------------------------------
        VM_CASE(OP_SC1_AND) {
            a = VAL(1);
            tpc = pc;
            if (!is_true(a)) {
                StoreCell(TARGET(2), 0);
                JUMP(3);
                VM_NEXT();
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_SC1_OR) {
            a = VAL(1);
            tpc = pc;
            if (is_true(a)) {
                StoreCell(TARGET(2), 1);
                JUMP(3);
                VM_NEXT();
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_SC1_AND_IF) {
            a = VAL(1);
            tpc = pc;
            if (!is_true(a)) {
                JUMP(3);
                VM_NEXT();
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_SC1_OR_IF) {
            a = VAL(1);
            tpc = pc;
            if (is_true(a)) {
                JUMP(3);
                VM_NEXT();
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_SC2_AND)
        VM_CASE(OP_SC2_OR) {
            tpc = pc;
            StoreCell(TARGET(2), is_true(VAL(1)));
            pc += 3;
            VM_NEXT();
        }

        // ---- for-loops ----------------------------------------------------------
        // Head: increment, limit, initial, routine, loopvar, exit. The end
        // instruction is the five words before exit.
        VM_CASE(OP_FOR_INT) {
            a = VAL(3);  // initial
            object limit = VAL(2), inc = VAL(1);
            *TARGET(5) = a;
            if (!FitsInt((int64_t)limit + inc)) {
                tpc = pc;
                pc = for_general(pc);
                VM_NEXT();
            }
            pc = for_int_head(mb, pc, a, limit, inc);
            VM_NEXT();
        }
        VM_CASE(OP_FOR) {
            tpc = pc;
            a = VAL(3);
            Ref(a);
            StoreCell(TARGET(5), a);
            object limit = VAL(2), inc = VAL(1);
            if (IsInt(a) && IsInt(limit) && IsInt(inc) && FitsInt((int64_t)limit + inc)) {
                pc = for_int_head(mb, pc, a, limit, inc);
                VM_NEXT();
            }
            pc = for_general(pc);
            VM_NEXT();
        }
        // End: body, limit, loopvar, increment.
        VM_CASE(OP_ENDFOR_INT_UP1) {
            a = VAL(3) + 1;
            if (a > VAL(2)) {
                pc += 5;
                VM_NEXT();
            }
            *TARGET(3) = a;
            JUMP(1);
            VM_NEXT();
        }
        VM_CASE(OP_ENDFOR_INT_UP) {
            a = VAL(3) + VAL(4);
            if (a > VAL(2)) {
                pc += 5;
                VM_NEXT();
            }
            *TARGET(3) = a;
            JUMP(1);
            VM_NEXT();
        }
        VM_CASE(OP_ENDFOR_INT_DOWN1) {
            a = VAL(3) - 1;
            if (a < VAL(2)) {
                pc += 5;
                VM_NEXT();
            }
            *TARGET(3) = a;
            JUMP(1);
            VM_NEXT();
        }
        VM_CASE(OP_ENDFOR_INT_DOWN) {
            a = VAL(3) + VAL(4);
            if (a < VAL(2)) {
                pc += 5;
                VM_NEXT();
            }
            *TARGET(3) = a;
            JUMP(1);
            VM_NEXT();
        }
        VM_CASE(OP_ENDFOR_UP) {
            tpc = pc;
            pc = endfor_general(pc, true);
            VM_NEXT();
        }
        VM_CASE(OP_ENDFOR_DOWN) {
            tpc = pc;
            pc = endfor_general(pc, false);
            VM_NEXT();
        }
        VM_CASE(OP_ENDFOR) {
            // The form of loops in routines with displaced activations: the
            // all-integer case steps here, with the general rule's result
            // (a sum outside the integer range goes the general way).
            a = VAL(3);
            b = VAL(4);
            v = VAL(2);
            if (BothInt(a, b) && IsInt(v) && FitsInt(a + b)) {
                a += b;
                if (b >= 0 ? a > v : a < v) {
                    pc += 5;
                } else {
                    *TARGET(3) = a;
                    JUMP(1);
                }
                VM_NEXT();
            }
            tpc = pc;
            pc = endfor_general(pc, IsInt(b) ? b >= 0 : !(IsAtom(b) && DBL_AT(b) < 0.0));
            VM_NEXT();
        }

        // ---- calls and returns ---------------------------------------------------
        VM_CASE(OP_CALL_ROUTINE) {
            r = SYM(1);
            if (expr_top >= expr_limit) {
                tpc = pc;
                BiggerStack();
            }
            int n = r->arg_count;
            if (r->resident_task == -1) {
                // The cells are free: the arguments go straight in.
                symtab_ptr p = r;
                for (int i = 0; i < n; i++) {
                    p = (symtab_ptr)(mb + p->next);
                    v = VAL(2 + i);
                    Ref(v);
                    p->value = v;
                }
            } else {
                tpc = pc;
                call_displaced(r, pc + 2);
            }
            r->resident_task = current_task;
            object *ret = pc + 2 + call_operand_words(n, r->token);
            expr_top[0] = (uint32_t)((char *)ret - mb);
            expr_top[1] = (uint32_t)((char *)r - mb);
            expr_top += 2;
            pc = (object *)(mb + r->code);
            VM_NEXT();
        }
        // The two share one body; their labels must stay distinct, since
        // a handler's identity is all that tells them apart.
        VM_CASE(OP_CALL_PROC) {
            is_func = false;
            goto call_by_id;
        }
        VM_CASE(OP_CALL_FUNC) {
            is_func = true;
        call_by_id:
            if (expr_top >= expr_limit) {
                tpc = pc;
                BiggerStack();
            }
            tpc = pc;
            object args = VAL(2);
            r = routine_from_id(VAL(1), args, is_func);
            const object *elems = ELEMS_OF(SEQ_AT(args)) + 1;
            int n = r->arg_count;
            if (r->resident_task == -1) {
                symtab_ptr p = r;
                for (int i = 0; i < n; i++) {
                    p = (symtab_ptr)(mb + p->next);
                    v = elems[i];
                    Ref(v);
                    p->value = v;
                }
            } else {
                call_displaced_seq(r, elems);
            }
            r->resident_task = current_task;
            object *ret = pc + (is_func ? 4 : 3);
            expr_top[0] = (uint32_t)((char *)ret - mb);
            expr_top[1] = (uint32_t)((char *)r - mb);
            expr_top += 2;
            pc = (object *)(mb + r->code);
            VM_NEXT();
        }
        VM_CASE(OP_RETURN_FUNC) {
            // The call's target word sits just before the return address.
            result_val = VAL(2);
            Ref(result_val);
            {
                object *ret = (object *)(mb + expr_top[-2]);
                result_target = (object *)(mb + (uint32_t)ret[-1]);
            }
            goto return_proc;
        }
        VM_CASE(OP_RETURN_PROC) {
        return_proc:
            r = SYM(1);
            tpc = pc;
            if (expr_top <= expr_stack + 3) {
                release_privates(r);
                // The first routine of a task has returned: the task ends.
                if (result_target) {
                    DeRef1(result_val);
                    result_target = nullptr;
                }
                terminate_task(current_task);
                scheduler(current_time());
                pc = tpc;
                VM_NEXT();
            }
            expr_top -= 2;
            pc = (object *)(mb + expr_top[0]);
            return_activation(r, (symtab_ptr)from_offset(expr_top[-1]));
            if (result_target) {
                StoreCell(result_target, result_val);
                result_target = nullptr;
            }
            VM_NEXT();
        }
        VM_CASE(OP_MISSING_RETURN) {
            tpc = pc;
            RTFatal("attempt to exit a function without returning a value");
        }
        VM_CASE(OP_CALLBACK_RETURN) {
            return;
        }
        VM_CASE(OP_ROUTINE_ID) {
            tpc = pc;
            StoreCell(TARGET(5), RoutineId(SYM(1), VAL(3), pc[4], pc[2]));
            pc += 6;
            VM_NEXT();
        }
        VM_CASE(OP_C_PROC) {
            tpc = pc;
            DeRef1(exec_call_c(VAL(1), VAL(2), 0));
            restore_privates(SYM(3));
            pc += 4;
            tpc = pc;
            VM_NEXT();
        }
        VM_CASE(OP_C_FUNC) {
            tpc = pc;
            a = exec_call_c(VAL(1), VAL(2), 1);
            // A call-back may have run this routine again: its cells must be
            // back before the result goes into the target.
            restore_privates(SYM(3));
            StoreCell(TARGET(4), a);
            pc += 5;
            tpc = pc;
            VM_NEXT();
        }

        // ---- variable and type checks ----------------------------------------------
        VM_CASE(OP_CHECK_ASSIGNED) {
            if (VAL(1) == NOVALUE) {
                tpc = pc + 2;
                NoValue(sym_name(SYM(1)));
            }
            pc += 2;
            VM_NEXT();
        }
        VM_CASE(OP_CHECK_ASSIGNED_ONCE) {
            if (VAL(1) == NOVALUE) {
                tpc = pc + 2;
                NoValue(sym_name(SYM(1)));
            }
            pc[0] = opcode_word(OP_ASSIGNED_CHECKED);
            pc += 2;
            VM_NEXT();
        }
        VM_CASE(OP_ASSIGNED_CHECKED) {
            pc += 2;
            VM_NEXT();
        }
        VM_CASE(OP_INTEGER_CHECK) {
            a = VAL(1);
            if (!IsInt(a)) {
                object i = IsDouble(a) ? DoubleToInt(a) : a;
                if (!IsInt(i)) RTFatalType(pc + 1);
                *CELL(1) = i;
                DeRefDS(a);
            }
            pc += 2;
            VM_NEXT();
        }
        VM_CASE(OP_ATOM_CHECK) {
            if (!IsAtom(VAL(1))) RTFatalType(pc + 1);
            pc += 2;
            VM_NEXT();
        }
        VM_CASE(OP_SEQUENCE_CHECK) {
            if (!IsSequence(VAL(1))) RTFatalType(pc + 1);
            pc += 2;
            VM_NEXT();
        }
        VM_CASE(OP_TYPE_CHECK) {
            // The type's result is the call's target (one word back); the
            // variable checked is its argument (two words back).
            a = *(object *)(mb + (uint32_t)pc[-1]);
            if (IsInt(a)) {
                if (a == 0) RTFatalType(pc - 2);
            } else if (IsAtom(a)) {
                double x = DBL_AT(a);
                if (!(x != 0.0 && x == x)) RTFatalType(pc - 2);
            } else {
                RTFatalType(pc - 2, true);
            }
            pc += 1;
            VM_NEXT();
        }

        // ---- subscripts ----------------------------------------------------------------
        VM_CASE(OP_SUBS)
        VM_CASE(OP_SUBS_CHECK) {
            a = VAL(1);
            if (!IsSequence(a)) {
                tpc = pc;
                SubsAtomRead();
            }
            {
                s1 *s = SEQ_AT(a);
                b = VAL(2);
                if (!in_range(b, s)) {
                    tpc = pc;
                    b = recover_rhs_subscript(b, s);
                }
                v = ELEMS_OF(s)[b];
            }
            Ref(v);
            StoreCell(TARGET(3), v);
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_SUBS_INT) {
            a = VAL(1);
            if (!IsSequence(a)) {
                tpc = pc;
                SubsAtomRead();
            }
            {
                s1 *s = SEQ_AT(a);
                b = VAL(2);
                if (!in_range(b, s)) {
                    tpc = pc;
                    b = recover_rhs_subscript(b, s);
                }
                v = ELEMS_OF(s)[b];
            }
            if (!IsInt(v)) {
                tpc = pc;
                exec_subs_int_slow(pc, v);
            } else {
                *TARGET(3) = v;
            }
            pc += 4;
            VM_NEXT();
        }
        // The two op-assignment element reads differ only in where the
        // sequence is: in the variable, or in the slot a slot temp names.
        VM_CASE(OP_SUBS_OPASSIGN) {
            a = VAL(1);
            goto subs_opassign_read;
        }
        // `var[i] op= x` on a double element that only this private
        // sequence holds, as fused at load (the read, the operator, the
        // store): the element's block takes the result in place and the
        // temporaries, dead after the store, keep their blocks. Anything
        // else runs the three instructions.
#define SUBS_OPASSIGN_DOUBLE(OPNAME, DBL_OP)                                   \
    VM_CASE(OPNAME) {                                                          \
        a = VAL(1);                                                            \
        if (IsSequence(a)) {                                                  \
            s1 *s = SEQ_AT(a);                                                 \
            b = VAL(2);                                                        \
            v = VAL(instruction_length(OP_SUBS_OPASSIGN) + 2);                 \
            if (s->refs == 1 && in_range(b, s) && IsAtom(v)) {                \
                object e = ELEMS_OF(s)[b];                                     \
                if (IsDouble(e)) {                                          \
                    d *p = (d *)(mb + ((uint32_t)e << 3));                     \
                    if (p->refs == 1) {                                        \
                        p->dbl = p->dbl DBL_OP as_double(mb, v);               \
                        pc += ELEMENT_UPDATE_WORDS;                            \
                        VM_NEXT();                                             \
                    }                                                          \
                }                                                              \
            }                                                                  \
        }                                                                      \
        goto subs_opassign_read;                                               \
    }
        SUBS_OPASSIGN_DOUBLE(OP_SUBS_OPASSIGN_PLUS, +)
        SUBS_OPASSIGN_DOUBLE(OP_SUBS_OPASSIGN_MINUS, -)
        SUBS_OPASSIGN_DOUBLE(OP_SUBS_OPASSIGN_MULTIPLY, *)
#undef SUBS_OPASSIGN_DOUBLE
        VM_CASE(OP_CELL_SUBS_OPASSIGN) {
            a = *SLOT(1);
        subs_opassign_read:
            if (!IsSequence(a)) {
                tpc = pc;
                SubsAtomRead();
            }
            pc[SUBS_OPASSIGN_STORE_OPERAND] = pc[1];
            {
                s1 *s = SEQ_AT(a);
                b = VAL(2);
                if (!in_range(b, s)) {
                    tpc = pc;
                    b = recover_rhs_subscript(b, s);
                }
                v = ELEMS_OF(s)[b];
            }
            Ref(v);
            StoreCell(TARGET(3), v);
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_ASSIGN_SUBS)
        VM_CASE(OP_ASSIGN_SUBS_CHECK)
        VM_CASE(OP_ASSIGN_SUBS_INT) {
            cell = CELL(1);
            if (!IsSequence(*cell)) {
                tpc = pc;
                SubsAtomAss();
            }
            v = VAL(3);
            Ref(v);
            s1 *s = private_seq(cell, pc);
            b = VAL(2);
            if (!in_range(b, s)) {
                tpc = pc;
                b = recover_lhs_subscript(b, s);
            }
            StoreCell(ELEMS_OF(s) + b, v);
            pc += 4;
            VM_NEXT();
        }
        // target_cell := the slot of element index of the sequence in the
        // variable (OP_LHS_SUBS1), in a fresh copy of it (…_COPY), or in the
        // slot a slot temp holds (OP_LHS_SUBS).
        VM_CASE(OP_LHS_SUBS1) {
            cell = CELL(1);
            goto lhs_subs_first;
        }
        VM_CASE(OP_LHS_SUBS1_COPY) {
            cell = CELL(4);
        lhs_subs_first:
            // The index's temporary may have been freed and taken again as
            // the copy or the slot temp: settle the subscript before either
            // is written, and release the slot temp's old content after.
            tpc = pc;
            a = VAL(1);
            if (!IsSequence(a)) SubsAtomAss();
            b = VAL(2);
            if (!in_range(b, SEQ_AT(a))) b = recover_lhs_subscript(b, SEQ_AT(a));
            v = *CELL(3);
            if (cell != CELL(1)) {
                Ref(a);
                StoreCell(cell, a);  // copy := var; the walk then makes it private
            }
            {
                s1 *s = private_seq(cell, pc);
                object *slot = ELEMS_OF(s) + b;
                if (!IsSequence(*slot)) SubsAtomAss();
                *CELL(3) = (object)(uint32_t)((char *)slot - mb);
            }
            DeRef1(v);
            pc += 5;
            VM_NEXT();
        }
        VM_CASE(OP_LHS_SUBS) {
            cell = SLOT(1);
            tpc = pc;
            if (!IsSequence(*cell)) SubsAtomAss();
            s1 *s = private_seq(cell, pc);
            b = VAL(2);
            if (!in_range(b, s)) b = recover_lhs_subscript(b, s);
            object *slot = ELEMS_OF(s) + b;
            if (!IsSequence(*slot)) SubsAtomAss();
            *CELL(3) = (object)(uint32_t)((char *)slot - mb);
            pc += 5;
            VM_NEXT();
        }
        VM_CASE(OP_CELL_ASSIGN_SUBS) {
            object *slot = SLOT(1);
            v = VAL(3);
            Ref(v);
            tpc = pc;
            s1 *s = private_seq(slot, pc);
            *CELL(1) = 0;
            b = VAL(2);
            if (!in_range(b, s)) b = recover_lhs_subscript(b, s);
            StoreCell(ELEMS_OF(s) + b, v);
            pc += 4;
            VM_NEXT();
        }

        // ---- slices -----------------------------------------------------------------------
        VM_CASE(OP_SLICE) {
            tpc = pc;
            RHS_Slice(TARGET(4), VAL(1), VAL(2), VAL(3));
            pc += 5;
            VM_NEXT();
        }
        VM_CASE(OP_SLICE_OPASSIGN) {
            tpc = pc;
            pc[SLICE_OPASSIGN_STORE_OPERAND] = pc[1];
            RHS_Slice(TARGET(4), VAL(1), VAL(2), VAL(3));
            pc += 5;
            VM_NEXT();
        }
        VM_CASE(OP_CELL_SLICE_OPASSIGN) {
            tpc = pc;
            pc[SLICE_OPASSIGN_STORE_OPERAND] = pc[1];
            RHS_Slice(TARGET(4), *SLOT(1), VAL(2), VAL(3));
            pc += 5;
            VM_NEXT();
        }
        VM_CASE(OP_ASSIGN_SLICE) {
            tpc = pc;
            AssignSlice(CELL(1), VAL(2), VAL(3), VAL(4));
            pc += 5;
            VM_NEXT();
        }
        VM_CASE(OP_CELL_ASSIGN_SLICE) {
            tpc = pc;
            object *slot = SLOT(1);
            *CELL(1) = 0;
            AssignSlice(slot, VAL(2), VAL(3), VAL(4));
            pc += 5;
            VM_NEXT();
        }
        VM_CASE(OP_LENGTH) {
            a = VAL(1);
            if (!IsSequence(a)) {
                tpc = pc;
                LengthOfAtom();
            }
            StoreCell(TARGET(2), SEQ_AT(a)->length);
            pc += 3;
            VM_NEXT();
        }
        VM_CASE(OP_CELL_LENGTH) {
            a = *SLOT(1);
            if (!IsSequence(a)) {
                tpc = pc;
                LengthOfAtom();
            }
            StoreCell(TARGET(2), SEQ_AT(a)->length);
            pc += 3;
            VM_NEXT();
        }

        // ---- assignment and sequence builders ------------------------------------------------
        VM_CASE(OP_ASSIGN) {
            v = VAL(1);
            Ref(v);
            StoreCell(TARGET(2), v);
            pc += 3;
            VM_NEXT();
        }
        VM_CASE(OP_BUILD_SEQ) {
            int n = pc[1];
            tpc = pc;
            s1 *s = NewS1(n);
            object *e = ELEMS_OF(s);
            for (int k = 1; k <= n; k++) {
                v = VAL(1 + k);
                Ref(v);
                e[n + 1 - k] = v;
            }
            StoreCell(TARGET(2 + n), MakeSeq(s));
            pc += n + 3;
            VM_NEXT();
        }
        VM_CASE(OP_BUILD_SEQ2) {
            tpc = pc;
            s1 *s = NewS1(2);
            object *e = ELEMS_OF(s);
            v = VAL(2);
            Ref(v);
            e[1] = v;
            v = VAL(1);
            Ref(v);
            e[2] = v;
            StoreCell(TARGET(3), MakeSeq(s));
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_CONCAT) {
            tpc = pc;
            a = VAL(1);
            b = VAL(2);
            if (IsAtom(b)) {
                if (IsAtom(a)) {
                    Concat(TARGET(3), a, b);
                } else {
                    Ref(b);
                    Append(TARGET(3), a, b);
                }
            } else if (IsAtom(a)) {
                Ref(a);
                Prepend(TARGET(3), b, a);
            } else {
                Concat(TARGET(3), a, b);
            }
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_APPEND) {
            tpc = pc;
            a = VAL(1);
            if (!IsSequence(a)) RTFatal("first argument of append must be a sequence");
            b = VAL(2);
            Ref(b);
            Append(TARGET(3), a, b);
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_PREPEND) {
            tpc = pc;
            a = VAL(1);
            if (!IsSequence(a)) RTFatal("first argument of prepend must be a sequence");
            b = VAL(2);
            Ref(b);
            Prepend(TARGET(3), a, b);
            pc += 4;
            VM_NEXT();
        }
        VM_CASE(OP_CONCAT_N) {
            int n = pc[1];
            tpc = pc;
            Concat_Ni(TARGET(2 + n), (const uint32_t *)(pc + 2), n);
            pc += n + 3;
            VM_NEXT();
        }
        VM_CASE(OP_REPEAT) {
            tpc = pc;
            StoreCell(TARGET(3), Repeat(VAL(1), VAL(2)));
            pc += 4;
            VM_NEXT();
        }

        // ---- type predicates -----------------------------------------------------------------
        VM_CASE(OP_INTEGER) {
            StoreCell(TARGET(2), integer_of(VAL(1)));
            pc += 3;
            VM_NEXT();
        }
        VM_CASE(OP_ATOM) {
            StoreCell(TARGET(2), IsAtom(VAL(1)));
            pc += 3;
            VM_NEXT();
        }
        VM_CASE(OP_SEQUENCE) {
            StoreCell(TARGET(2), IsSequence(VAL(1)));
            pc += 3;
            VM_NEXT();
        }
        VM_CASE(OP_OBJECT) {
            StoreCell(TARGET(2), 1);
            pc += 3;
            VM_NEXT();
        }

        // ---- line marks, trace and profile ---------------------------------------------------
        VM_CASE(OP_STARTLINE) {
            {
                // A profiled line's packed text starts with its 32-bit count.
                const line_record *lr = exec_slist + pc[1];
                if ((lr->options & LINE_PROFILE_STATEMENT) && ProfileOn && lr->src) {
                    int32_t count;  // packed text is byte-aligned
                    memcpy(&count, mb + lr->src, sizeof count);
                    ++count;
                    memcpy(mb + lr->src, &count, sizeof count);
                }
                tpc = pc + 2;
                if (lr->options & LINE_TRACE) trace_startline(pc[1]);
            }
            pc += 2;
            VM_NEXT();
        }
        // Trace display instructions act only while tracing is on.
#define TRACE_DISPLAY_OP(OPNAME, OPERAND, WORDS) \
    VM_CASE(OPNAME) {                             \
        if (TraceOn) {                            \
            tpc = pc;                             \
            trace_display(OPNAME, OPERAND);       \
        }                                         \
        pc += WORDS;                              \
        VM_NEXT();                                \
    }
        TRACE_DISPLAY_OP(OP_DISPLAY_VAR, SYM(1), 2)
        TRACE_DISPLAY_OP(OP_ERASE_PRIVATES, SYM(1), 2)
        TRACE_DISPLAY_OP(OP_ERASE_SYMBOL, SYM(1), 2)
        TRACE_DISPLAY_OP(OP_UPDATE_GLOBALS, nullptr, 1)
#undef TRACE_DISPLAY_OP
        VM_CASE(OP_TRACE) {
            tpc = pc;
            op_trace(VAL(1));
            pc += 2;
            VM_NEXT();
        }
        VM_CASE(OP_PROFILE) {
            tpc = pc;
            op_profile(VAL(1));
            pc += 2;
            VM_NEXT();
        }

        // ---- end of the program ---------------------------------------------------------------
        VM_CASE(OP_STOP) {
            tpc = pc;
            Cleanup(0);
        }
        VM_CASE(OP_ABORT) {
            tpc = pc;
            op_abort(VAL(1));
        }

        // ---- built-ins: the library with the operand values ------------------------------------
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
        BUILTIN_FUNC1(OP_GETS, exec_gets)
        BUILTIN_FUNC1(OP_GETC, exec_getc)
        BUILTIN_PROC2(OP_PRINT, exec_print)
        BUILTIN_PROC2(OP_QPRINT, exec_qprint)
        BUILTIN_FUNC2(OP_OPEN, exec_open)
        BUILTIN_PROC1(OP_CLOSE, exec_close)
        BUILTIN_PROC3(OP_PRINTF, exec_printf)
        BUILTIN_FUNC2(OP_SPRINTF, exec_sprintf)
        BUILTIN_FUNC1(OP_GETENV, exec_getenv)
        BUILTIN_FUNC0(OP_COMMAND_LINE, exec_command_line)
        BUILTIN_FUNC0(OP_DATE, exec_date)
        BUILTIN_FUNC0(OP_TIME, exec_time)
        BUILTIN_FUNC0(OP_GET_KEY, exec_get_key)
        BUILTIN_FUNC0(OP_PLATFORM, exec_platform)
        BUILTIN_PROC2(OP_SYSTEM, exec_system)
        BUILTIN_FUNC2(OP_SYSTEM_EXEC, exec_system_exec)
        BUILTIN_PROC2(OP_POSITION, exec_position)
        BUILTIN_PROC0(OP_CLEAR_SCREEN, exec_clear_screen)
        BUILTIN_FUNC2(OP_FIND, find)
        BUILTIN_FUNC2(OP_MATCH, e_match)
        BUILTIN_FUNC3(OP_FIND_FROM, find_from)
        BUILTIN_FUNC3(OP_MATCH_FROM, e_match_from)
        BUILTIN_FUNC2(OP_MACHINE_FUNC, machine)
        BUILTIN_PROC2(OP_MACHINE_PROC, exec_machine_proc)
        BUILTIN_FUNC1(OP_PEEK, exec_peek)
        BUILTIN_FUNC1(OP_PEEK4S, exec_peek4s)
        BUILTIN_FUNC1(OP_PEEK4U, exec_peek4u)
        BUILTIN_PROC2(OP_POKE, exec_poke)
        BUILTIN_PROC2(OP_POKE4, exec_poke4)
        BUILTIN_PROC1(OP_CALL, exec_call)
        BUILTIN_PROC2(OP_PIXEL, exec_pixel)
        BUILTIN_FUNC1(OP_GET_PIXEL, exec_get_pixel)
        BUILTIN_PROC3(OP_MEM_COPY, exec_mem_copy)
        BUILTIN_PROC3(OP_MEM_SET, exec_mem_set)
        BUILTIN_FUNC2(OP_TASK_CREATE, task_create)
        BUILTIN_PROC2(OP_TASK_SCHEDULE, task_schedule)
        BUILTIN_FUNC0(OP_TASK_SELF, task_self)
        BUILTIN_PROC1(OP_TASK_SUSPEND, task_suspend)
        BUILTIN_FUNC0(OP_TASK_LIST, task_list)
        BUILTIN_FUNC1(OP_TASK_STATUS, task_status)
        BUILTIN_PROC0(OP_TASK_CLOCK_STOP, task_clock_stop)
        BUILTIN_PROC0(OP_TASK_CLOCK_START, task_clock_start)
#undef BUILTIN_FUNC0
#undef BUILTIN_FUNC1
#undef BUILTIN_FUNC2
#undef BUILTIN_FUNC3
#undef BUILTIN_PROC0
#undef BUILTIN_PROC1
#undef BUILTIN_PROC2
#undef BUILTIN_PROC3
        VM_CASE(OP_PUTS) {
            tpc = pc;
            EPuts(VAL(1), VAL(2));
            pc += 3;
            tpc = pc;
            VM_NEXT();
        }
        VM_CASE(OP_TASK_YIELD) {
            // tpc stays at the yield; the scheduler steps past it, or a switch
            // resumes another task where it left off: continue at tpc.
            tpc = pc;
            task_yield();
            pc = tpc;
            VM_NEXT();
        }

        // ---- the opcodes without a handler; load rejects some of them ----------------------
        VM_NO_HANDLER() {
            tpc = pc;
            RTFatal("UNKNOWN IL OPCODE");
        }
    }
}
