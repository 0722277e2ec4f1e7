// The operation table and the generic dispatch of binary_op, binary_op_a
// and unary_op over atoms and sequences of any depth.
#include "handoff/opcodes.h"
#include "runtime/arithmetic.h"
#include "runtime/frame_stack.h"
#include "values/failure.h"

namespace {

constexpr std::array<optable_row, OPTABLE_SIZE> build_optable() {
    std::array<optable_row, OPTABLE_SIZE> t{};
    for (auto &row : t) row = {no_int_op, no_dbl_op};
    t[OP_LESS] = {less, Dless};
    t[OP_GREATER_EQ] = {greatereq, Dgreatereq};
    t[OP_EQUALS] = {equals, Dequals};
    t[OP_NOT_EQUAL] = {noteq, Dnoteq};
    t[OP_LESS_EQ] = {lesseq, Dlesseq};
    t[OP_GREATER] = {greater, Dgreater};
    t[OP_NOT] = {e_not, Dnot};
    t[OP_AND] = {e_and, Dand};
    t[OP_OR] = {e_or, Dor};
    t[OP_MINUS] = {minus, Dminus};
    t[OP_PLUS] = {add, Dadd};
    t[OP_NEGATE] = {uminus, Duminus};
    t[OP_MULTIPLY] = {multiply, Dmultiply};
    t[OP_DIVIDE] = {divide, Ddivide};
    t[OP_OR_BITS] = {or_bits, Dor_bits};
    t[OP_XOR_BITS] = {xor_bits, Dxor_bits};
    t[OP_SQRT] = {e_sqrt, De_sqrt};
    t[OP_NOT_BITS] = {not_bits, Dnot_bits};
    t[OP_AND_BITS] = {and_bits, Dand_bits};
    t[OP_RAND] = {Random, DRandom};
    t[OP_REMAINDER] = {eremainder, Dremainder};
    t[OP_POWER] = {power, Dpower};
    t[OP_ARCTAN] = {e_arctan, De_arctan};
    t[OP_LOG] = {e_log, De_log};
    t[OP_SIN] = {e_sin, De_sin};
    t[OP_COS] = {e_cos, De_cos};
    t[OP_TAN] = {e_tan, De_tan};
    t[OP_FLOOR] = {e_floor, De_floor};
    t[OP_XOR] = {e_xor, Dxor};
    return t;
}

// The double function on two atoms, an integer operand converted exactly
// into a temporary block.
inline object double_op(const optable_row &row, object a, object b) {
    d ta, tb;
    d *pa, *pb;
    if (IsInt(a)) {
        ta.dbl = (double)a;
        pa = &ta;
    } else {
        pa = DblPtr(a);
    }
    if (IsInt(b)) {
        tb.dbl = (double)b;
        pb = &tb;
    } else {
        pb = DblPtr(b);
    }
    return row.dblfn(pa, pb);
}

[[noreturn]] void lengths_differ(s1 *a, s1 *b) {
    RTFatal("sequence lengths are not the same (%ld != %ld)", (long)a->length, (long)b->length);
}

// One level of an element-wise binary operation: the result block being
// filled and, for each operand, either its next element (p) or, when that
// operand is an atom at this level, the atom itself (p null).
struct BinaryLevel {
    s1 *result;
    object *out;
    object *pa, *pb;
    object atom_a, atom_b;
};

void open_binary_level(BinaryLevel &level, object a, object b) {
    s1 *sa = IsSequence(a) ? SeqPtr(a) : nullptr;
    s1 *sb = IsSequence(b) ? SeqPtr(b) : nullptr;
    if (sa && sb && sa->length != sb->length) lengths_differ(sa, sb);
    level.result = NewS1(sa ? sa->length : sb->length);
    level.out = Elems(level.result) + 1;
    level.pa = sa ? Elems(sa) + 1 : nullptr;
    level.pb = sb ? Elems(sb) + 1 : nullptr;
    level.atom_a = a;
    level.atom_b = b;
}

// The run of integer pairs from a level's next position on, by f; stops at
// the first element that is not an integer (the terminator included).
template <typename F>
inline void integer_run(BinaryLevel *l, F f) {
    object *pa = l->pa, *pb = l->pb, *out = l->out;
    if (pa && pb) {
        for (object x, y; BothInt(x = *pa, y = *pb); ++pa, ++pb) *out++ = f(x, y);
    } else if (pa) {
        object y = l->atom_b;
        if (IsInt(y))
            for (object x; IsInt(x = *pa); ++pa) *out++ = f(x, y);
    } else {
        object x = l->atom_a;
        if (IsInt(x))
            for (object y; IsInt(y = *pb); ++pb) *out++ = f(x, y);
    }
    l->pa = pa;
    l->pb = pb;
    l->out = out;
}

// The commonest operations get their integer rule inline in the run; the
// rest call the row's integer function.
void integer_run(int op, const optable_row &row, BinaryLevel *l) {
    switch (op) {
        case OP_PLUS: integer_run(l, [](object x, object y) { return int_result((int64_t)x + y); }); break;
        case OP_MINUS: integer_run(l, [](object x, object y) { return int_result((int64_t)x - y); }); break;
        case OP_LESS: integer_run(l, [](object x, object y) { return (object)(x < y); }); break;
        case OP_GREATER: integer_run(l, [](object x, object y) { return (object)(x > y); }); break;
        case OP_EQUALS: integer_run(l, [](object x, object y) { return (object)(x == y); }); break;
        case OP_NOT_EQUAL: integer_run(l, [](object x, object y) { return (object)(x != y); }); break;
        case OP_LESS_EQ: integer_run(l, [](object x, object y) { return (object)(x <= y); }); break;
        case OP_GREATER_EQ: integer_run(l, [](object x, object y) { return (object)(x >= y); }); break;
        default: integer_run(l, row.intfn); break;
    }
}

object binary_on_sequences(int op, const optable_row &row, object a, object b) {
    FrameStack<BinaryLevel> levels;
    open_binary_level(levels.push(), a, b);
    for (;;) {
        BinaryLevel *l = &levels.top();
        for (;;) {
            integer_run(op, row, l);
            // Both sequences of a level have the same length, so either
            // terminator ends it.
            object x, y;
            if (l->pa) {
                x = *l->pa;
                if (x == NOVALUE) break;
                ++l->pa;
            } else {
                x = l->atom_a;
            }
            if (l->pb) {
                y = *l->pb;
                if (y == NOVALUE) break;
                ++l->pb;
            } else {
                y = l->atom_b;
            }
            if (BothInt(x, y)) {
                *l->out++ = row.intfn(x, y);
            } else if (IsAtom(x) && IsAtom(y)) {
                *l->out++ = double_op(row, x, y);
            } else {
                BinaryLevel &child = levels.push();  // may move the frames
                open_binary_level(child, x, y);
                l = &child;
            }
        }
        object done = MakeSeq(l->result);
        levels.pop();
        if (levels.empty()) return done;
        *levels.top().out++ = done;
    }
}

struct UnaryLevel {
    s1 *result;
    object *out;
    object *p;
};

void open_unary_level(UnaryLevel &level, object a) {
    s1 *s = SeqPtr(a);
    level.result = NewS1(s->length);
    level.out = Elems(level.result) + 1;
    level.p = Elems(s) + 1;
}

object unary_on_sequence(const optable_row &row, object a) {
    FrameStack<UnaryLevel> levels;
    open_unary_level(levels.push(), a);
    for (;;) {
        UnaryLevel *l = &levels.top();
        for (object x; (x = *l->p) != NOVALUE;) {
            ++l->p;
            if (IsInt(x)) {
                *l->out++ = row.intfn(x, 0);
            } else if (IsAtom(x)) {
                *l->out++ = row.dblfn(DblPtr(x), nullptr);
            } else {
                UnaryLevel &child = levels.push();
                open_unary_level(child, x);
                l = &child;
            }
        }
        object done = MakeSeq(l->result);
        levels.pop();
        if (levels.empty()) return done;
        *levels.top().out++ = done;
    }
}

}  // namespace

constexpr std::array<optable_row, OPTABLE_SIZE> optable = build_optable();

namespace {

// An element-wise operation: a row with functions. The others would fill
// sequences with NOVALUE, which must never be an element.
inline bool valid_op(int op) { return op >= 0 && op < OPTABLE_SIZE && optable[op].intfn != no_int_op; }

}  // namespace

object binary_op_a(int op, object a, object b) {
    if (!valid_op(op)) return NOVALUE;
    const optable_row &row = optable[op];
    if (BothInt(a, b)) return row.intfn(a, b);
    return double_op(row, a, b);
}

object binary_op(int op, object a, object b) {
    if (!valid_op(op)) return NOVALUE;
    const optable_row &row = optable[op];
    if (IsAtom(a) && IsAtom(b)) {
        if (BothInt(a, b)) return row.intfn(a, b);
        return double_op(row, a, b);
    }
    return binary_on_sequences(op, row, a, b);
}

object unary_op(int op, object a) {
    if (!valid_op(op)) return NOVALUE;
    const optable_row &row = optable[op];
    if (IsInt(a)) return row.intfn(a, 0);
    if (IsAtom(a)) return row.dblfn(DblPtr(a), nullptr);
    return unary_on_sequence(row, a);
}
