// The emitter: IL instruction choice, integer inference, retargeting, fusion,
// strength reduction, folding and the line table.
#include "frontend/emitter.h"

#include <cmath>

#include "frontend/compile_errors.h"
#include "frontend/globals.h"
#include "frontend/parser.h"
#include "frontend/source_reader.h"
#include "frontend/tokens.h"

// Turns operand pushes and operation requests into IL words at the end of emitter.Code. emit_op
// picks the layout from the opcode table and leaves the irregular operations to EmitCustom and its
// helpers; each pops its operands off cg_stack, and an operation with a value pushes the symbol
// that holds it. previous_op and assignable describe the last instruction, so that a later call
// can still change it: EmitAssign replaces its target, EmitCondition makes a comparison a jump,
// EmitFloor absorbs a division. Code that emits words must therefore leave both fields true to
// what it emitted, or a later rewrite patches the wrong word.
emitter_state emitter;

namespace {

[[noreturn]] COLD void operand_stack_empty() { InternalErr("operand stack empty"); }

inline sym_entry &S(int s) { return symtab.SymTab[s]; }

// previous_op can hold values that are not opcodes, so anything outside the table answers
// TYPE_OBJECT, meaning nothing is known about the result, instead of indexing past the rows.
inline int op_result(int op) {
    return op >= 1 && op <= MAX_OPCODE ? opcode_info[op].result : TYPE_OBJECT;
}

// An integer, or a double holding an integral value of the integer range.
bool IntegralValue(object v, int32_t *out) {
    if (IsInt(v)) {
        if (out) *out = v;
        return true;
    }
    if (IsDouble(v)) {
        double d = DblValue(v);
        // The range test must come before the cast, which is undefined for a double outside the
        // int range; a NaN fails the comparisons as well. So 3.0 yields 3, while 2.5 is refused.
        if (d >= MININT_DBL && d <= MAXINT_DBL && d == std::floor(d)) {
            if (out) *out = (int32_t)d;
            return true;
        }
    }
    return false;
}

bool IsConstant(int s) { return s > 0 && S(s).mode == MODE_CONSTANT; }

// A constant whose value compares equal to n (1.0 counts as 1).
bool ConstantEquals(int s, int n) {
    if (!IsConstant(s)) return false;
    object v = S(s).value;
    if (IsInt(v)) return v == n;
    // The no-value marker is itself a double, so it has to be excluded before the number is
    // compared.
    if (IsDouble(v) && !IsFeNoValue(v)) return DblValue(v) == (double)n;
    return false;
}

bool IsTemp(int s) { return s > 0 && S(s).mode == MODE_TEMP; }

bool IsLoopScope(int scope) { return scope == SCOPE_LOOP_PRIVATE || scope == SCOPE_LOOP_LOCAL; }

// The type-check elision test for the check `op` on a value just assigned.
bool CheckNeeded(int op) {
    if (emitter.previous_op == OP_ASSIGN) {
        int s = CodeAt(CodeLength() - 1);  // source word of [OP_ASSIGN, s, v]
        switch (op) {
        case OP_INTEGER_CHECK:
            return !IsInteger(s);
        case OP_SEQUENCE_CHECK:
            return !(IsConstant(s) && IsSequence(S(s).value));
        default:  // OP_ATOM_CHECK; the front end's no-value, a double, counts as an atom
            return !((IsConstant(s) && !IsSequence(S(s).value)) || IsInteger(s));
        }
    }
    // The last thing seen was an operand, not an instruction, so nothing is known about the value
    // and the check stays.
    if (emitter.previous_op == -1) return true;
    // After EmitAssign has retargeted an instruction, previous_op names the one that wrote the
    // variable directly, and its result type in the table decides. An integer result also
    // satisfies the atom check.
    int known = op_result(emitter.previous_op);
    switch (op) {
    case OP_INTEGER_CHECK:
        return known != TYPE_INTEGER;
    case OP_SEQUENCE_CHECK:
        return known != TYPE_SEQUENCE;
    default:
        return known != TYPE_INTEGER && known != TYPE_ATOM;
    }
}

// Build a literal from the constant elements of `{...}` (in source order).
int FoldSequence(const std::vector<int> &elements) {
    s1 *seq = NewS1((int64_t)elements.size());
    object *slot = Elems(seq);
    for (size_t i = 0; i < elements.size(); i++) {
        object v = S(elements[i]).value;
        // The symbol entry keeps its hold on the value while the new sequence gains one, so the
        // count goes up. This matters for elements such as 2.0, which are stored as doubles.
        Ref(v);
        // Elements are numbered from 1 in a sequence but from 0 in the vector.
        slot[i + 1] = v;
    }
    object o = MakeSeq(seq);
    int lit = NewStringSym(o);
    DeRefDS(o);
    return lit;
}

// Expects the source on top of the stack and the target below it. For x = a[i] the code ends in
// [OP_SUBS, a, i, t]; t is dropped and x takes its place, so no separate assignment is emitted.
// emit_opnd leaves assignable as it was, so the comparison with the last code word is what shows
// that s really is that instruction's target.
void EmitAssign(int op) {
    int s = Pop();
    int v = Pop();
    if (emitter.assignable && !emitter.Code.empty() && emitter.Code.back() == s) {
        // s is the fresh target, and last word, of the last instruction:
        // make that instruction write straight into v.
        emitter.Code.pop_back();
        if (IsInteger(v)) {
            // With its target gone the instruction is [op, a, b], so the opcode sits at len - 2
            // and the operands at len - 1 and len. OP_PLUS1 fits the same arithmetic because it
            // carries a 0 in place of its second operand.
            int len = CodeLength();
            switch (emitter.previous_op) {
            case OP_SUBS:
                backpatch(len - 2, OP_SUBS_INT);
                emitter.previous_op = OP_SUBS_INT;
                break;
            case OP_PLUS1:
                backpatch(len - 2, OP_PLUS1_INT);
                emitter.previous_op = OP_PLUS1_INT;
                break;
            case OP_PLUS:
            case OP_MINUS:
                // An integer target alone is not enough for the integer forms of plus and minus:
                // both operands must be known integers too.
                if (IsInteger(CodeAt(len - 1)) && IsInteger(CodeAt(len))) {
                    int rewritten = emitter.previous_op == OP_PLUS ? OP_PLUS_INT : OP_MINUS_INT;
                    backpatch(len - 2, rewritten);
                    emitter.previous_op = rewritten;
                }
                break;
            default:
                // No word changes here. previous_op is relabelled to record that the value stored
                // was a known integer, which CheckNeeded reads next.
                if (IsInteger(s)) emitter.previous_op = OP_ASSIGN_INT;
                break;
            }
        }
        emit_addr(v);
    } else {
        int chosen = IsInteger(s) && IsInteger(v) ? OP_ASSIGN_INT : op;
        emit_opcode(chosen);
        emit_addr(s);
        emit_addr(v);
        if (IsConstant(s) && IsConstant(v)) {
            // A constant declared with a literal (or an earlier constant)
            // gets its value at compile time.
            Ref(S(s).value);
            // Both entries now hold the value, hence the count taken just before. From here on v
            // can be folded like a literal, since the folding tests read this cell.
            StoreCell(&S(v).value, S(s).value);
        }
        emitter.previous_op = chosen;
    }
    emitter.assignable = 0;
}

// op_info1 must name the routine, and its arguments must be the top arg_count entries of the
// stack. They are read in place, first argument lowest, and removed together once their words are
// out. A result temporary is made only when the routine is not a procedure.
void EmitCallRoutine() {
    int r = emitter.op_info1;
    int n = S(r).arg_count;
    int len = (int)emitter.cg_stack.size();
    emitter.assignable = 0;
    if (r == parsing.CurrentSub) {
        // The executor installs arguments into the parameters one at a time:
        // copy every private argument an earlier installation could overwrite.
        for (int p = len - n + 1; p <= len; p++) {
            int a = emitter.cg_stack[p - 1];
            // In a call f(b, a) inside f(a, b), storing b into a would spoil the second argument,
            // so a needs the copy. p is a stack position, not an argument number: operands of an
            // enclosing expression below the arguments make it larger, which can add copies but
            // not lose one.
            if (a > 0 && S(a).mode != MODE_TEMP && S(a).scope == SCOPE_PRIVATE &&
                S(a).var_number < p) {
                int c = NewTempSym();
                // Each copy is a complete instruction, so all of them must be emitted before
                // OP_CALL_ROUTINE begins its own run of words.
                emit_opcode(OP_ASSIGN);
                emit_addr(a);
                emit_addr(c);
                // Replacing the stack entry makes the loop below pass the copy instead of the
                // variable.
                emitter.cg_stack[p - 1] = c;
            }
        }
    }
    emit_opcode(OP_CALL_ROUTINE);
    emit_addr(r);
    for (int p = len - n + 1; p <= len; p++) {
        int a = emitter.cg_stack[p - 1];
        emit_addr(a);
        // The arguments were not popped, so their temporaries are released here, before the result
        // temporary is requested.
        TempFree(a);
    }
    emitter.cg_stack.resize(len - n);
    if (S(r).token != TK_PROC_NAME) {
        emitter.assignable = 1;
        int t = NewTempSym();
        Push(t);
        emit_addr(t);
    }
    emitter.previous_op = OP_CALL_ROUTINE;
}

// Takes the element count from op_info1. The operands are emitted as they are popped, last element
// first: {a, b} becomes [OP_BUILD_SEQ2, b, a, t] and {a, b, c} becomes [OP_BUILD_SEQ, 3, c, b, a,
// t]. Elements that are all constants of integral value make a literal instead, as in {1, 2.0};
// one 1.5 or a nested sequence prevents that. With no elements the test holds trivially, so {} is
// a literal as well.
void EmitBuildSeq() {
    int n = emitter.op_info1;
    std::vector<int> popped;  // last element first
    popped.reserve(n);
    for (int i = 0; i < n; i++) popped.push_back(Pop());
    bool all_constant = true;
    for (int e : popped)
        if (!IsConstant(e) || !IntegralValue(S(e).value, nullptr)) {
            all_constant = false;
            break;
        }
    if (all_constant) {
        std::vector<int> elements(popped.rbegin(), popped.rend());
        Push(FoldSequence(elements));
        // No instruction was emitted, so the last code word is not this literal's target. Setting
        // previous_op likewise stops an earlier instruction from being taken for the source of
        // this value.
        emitter.assignable = 0;
        emitter.previous_op = OP_BUILD_SEQ;
        return;
    }
    int op = n == 2 ? OP_BUILD_SEQ2 : OP_BUILD_SEQ;
    emit_opcode(op);
    if (op == OP_BUILD_SEQ) emit(n);
    for (int e : popped) emit_addr(e);
    int t = NewTempSym();
    emit_addr(t);
    emitter.assignable = 1;
    Push(t);
    emitter.previous_op = op;
}

// If the last instruction is a comparison with a jump form, the two are merged; otherwise the
// condition symbol becomes the operand of op. The merge relies on previous_op describing the value
// on top of the stack, which is why emit_opnd resets it for a plain operand. No jump destination
// is appended here.
void EmitCondition(int op) {
    int c = Pop();
    emitter.assignable = 0;
    if (int fused = fused_jump(emitter.previous_op)) {
        // The value's result temporary goes, its opcode becomes the jump's.
        emitter.Code.pop_back();
        int len = CodeLength();
        // Two words of the length are the opcode and the target just removed. For [op, a, b, t]
        // the length is 4, so there are 2 operands, and with len now 3 the opcode is word 1.
        int operands = instruction_length(emitter.previous_op) - 2;
        int narrow = integer_jump(fused);
        if (narrow && IsInteger(CodeAt(len - 1)) && IsInteger(CodeAt(len))) fused = narrow;
        backpatch(len - operands, fused);
        emitter.previous_op = fused;
        return;
    }
    int32_t value;
    // A loop such as while 1 needs no test, so nothing is emitted and optimized_while tells the
    // caller. A constant 0, 0.5 or a sequence still goes through the ordinary instruction, as does
    // any constant in an OP_IF.
    if (op == OP_WHILE && IsConstant(c) && IntegralValue(S(c).value, &value) && value != 0) {
        emitter.optimized_while = 1;
        emitter.previous_op = OP_WHILE;
        return;
    }
    emit_opcode(op);
    emit_addr(c);
    emitter.previous_op = op;
}

// A constant number is folded into a new literal; sequences and constants without a value are left
// to the run-time instruction.
void EmitNegate() {
    int a = Pop();
    if (IsConstant(a) && !IsFeNoValue(S(a).value) && !IsSequence(S(a).value)) {
        object v = S(a).value;
        int32_t i;
        int lit;
        // Integral doubles fold to integers, so 2.0 gives -2. The exception is MININT, whose
        // negation does not fit an integer and becomes a double.
        if (IntegralValue(v, &i))
            lit = i == MININT ? NewDoubleSym(-(double)MININT) : NewIntSym((int32_t)-i);
        else
            lit = NewDoubleSym(-DblValue(v));
        Push(lit);
        emitter.previous_op = OP_NEGATE;  // assignable keeps its value
        return;
    }
    // Pop marked the operand free, but cont11ii pops it again before it asks for a temporary, so
    // it cannot be overwritten in between.
    Push(a);
    cont11ii(OP_NEGATE, 0);
    emitter.previous_op = OP_NEGATE;
}

// Adding 1 on either side becomes [OP_PLUS1, x, 0, t]. The 0 keeps the length of a two-operand
// instruction, which EmitAssign counts on when it patches the opcode.
void EmitPlus() {
    int b = Pop();
    int a = Pop();
    if (ConstantEquals(b, 1) || ConstantEquals(a, 1)) {
        int x = ConstantEquals(b, 1) ? a : b;
        int one = x == a ? b : a;
        emit_opcode(OP_PLUS1);
        emit_addr(x);
        emit(0);
        cont21d(OP_PLUS1, x, one, 0);
        emitter.previous_op = OP_PLUS1;
        return;
    }
    Push(a);
    Push(b);
    // Integer operands do not make the result an integer, because the sum can leave the integer
    // range; hence inherit is 0.
    cont21ii(OP_PLUS, 0);
    emitter.previous_op = OP_PLUS;
}

// Doubling becomes an addition: y * 2 and 2 * y are both emitted as [OP_PLUS, y, y, t]. Naming the
// operand twice does not evaluate it twice, since it is already a symbol holding a value.
void EmitMultiply() {
    int b = Pop();
    int a = Pop();
    if (ConstantEquals(b, 2) || ConstantEquals(a, 2)) {
        int x = ConstantEquals(b, 2) ? a : b;
        int two = x == a ? b : a;
        emit_opcode(OP_PLUS);
        emit_addr(x);
        emit_addr(x);
        cont21d(OP_PLUS, x, two, 0);
        emitter.previous_op = OP_PLUS;
        return;
    }
    Push(a);
    Push(b);
    cont21ii(OP_MULTIPLY, 0);
    emitter.previous_op = OP_MULTIPLY;
}

// Only the divisor is tested, as division is not symmetric. x / 2 becomes [OP_DIV2, x, 0, t], with
// the 0 filling the divisor's place so that EmitFloor finds the opcode at the same distance from
// the end in both forms.
void EmitDivide() {
    int b = Pop();
    if (ConstantEquals(b, 2)) {
        emit_opcode(OP_DIV2);
        int a = Pop();
        emit_addr(a);
        emit(0);
        cont21d(OP_DIV2, 0, b, 0);
        emitter.previous_op = OP_DIV2;
        return;
    }
    Push(b);
    cont21ii(OP_DIVIDE, 0);
    emitter.previous_op = OP_DIVIDE;
}

// Squaring becomes a multiplication of the operand by itself, y ^ 2 giving [OP_MULTIPLY, y, y, t].
// Only the exponent is tested: 2 ^ y stays a power.
void EmitPower() {
    int b = Pop();
    int a = Pop();
    if (ConstantEquals(b, 2)) {
        emit_opcode(OP_MULTIPLY);
        emit_addr(a);
        emit_addr(a);
        cont21d(OP_MULTIPLY, a, b, 0);
        emitter.previous_op = OP_MULTIPLY;
        return;
    }
    Push(a);
    Push(b);
    cont21ii(OP_POWER, 0);
    emitter.previous_op = OP_POWER;
}

// The floor of a fresh division is merged into it. In [OP_DIVIDE, a, b, t] the opcode is at len -
// 3 and is overwritten in place; t is already on the stack as the result, so nothing is popped or
// pushed.
void EmitFloor() {
    int len = CodeLength();
    if (emitter.previous_op == OP_DIVIDE) {
        backpatch(len - 3, OP_FLOOR_DIV);
        emitter.assignable = 1;
        emitter.previous_op = OP_FLOOR_DIV;
        return;
    }
    if (emitter.previous_op == OP_DIV2) {
        backpatch(len - 3, OP_FLOOR_DIV2);
        emitter.assignable = 1;
        // Halving an integer and rounding down stays in the integer range, so the result can be
        // marked. The general division above gets no mark: MININT divided by -1 does not fit.
        if (IsInteger(CodeAt(len - 2))) TempInteger(Top());
        emitter.previous_op = OP_FLOOR_DIV2;
        return;
    }
    cont11ii(OP_FLOOR, 1);
    emitter.previous_op = OP_FLOOR;
}

// Pops a for-loop bound, keeping it in use; a variable the body could change
// is copied into a temporary so the loop reads the value it started with.
int ForBound(bool *is_integer) {
    int x = Pop();
    // Pop has just released x, but the loop needs it until its end. Marking it in use again must
    // precede any request for a temporary.
    TempKeep(x);
    *is_integer = IsInteger(x);
    // is_integer was taken from the variable itself, because the copy made here carries no integer
    // mark.
    if (x > 0 && S(x).mode == MODE_NORMAL && !IsLoopScope(S(x).scope)) {
        int c = NewTempSym();
        emit_opcode(OP_ASSIGN);
        emit_addr(x);
        emit_addr(c);
        x = c;
    }
    return x;
}

// Expects the initial value, limit and increment on the stack in that order, with the loop
// variable in op_info1. The limit and increment go back on the stack for EmitEndFor, so the loop
// body must leave the stack balanced.
void EmitFor() {
    int lv = emitter.op_info1;
    bool inc_int, lim_int;
    int inc = ForBound(&inc_int);
    int lim = ForBound(&lim_int);
    int init = Pop();
    bool init_int = IsInteger(init);
    int op = OP_FOR;
    // When all three are known integers, the loop variable is given the integer type too, which
    // lets IsInteger choose integer instructions in the body. A literal 1.0 counts here.
    if (inc_int && lim_int && init_int) {
        S(lv).declared_type = symtab.integer_type;
        op = OP_FOR_INT;
    }
    emit_opcode(op);
    emit_addr(inc);
    emit_addr(lim);
    emit_addr(init);
    emit_addr(parsing.CurrentSub);
    Push(lim);
    Push(inc);
    emitter.assignable = 0;
    emitter.previous_op = op;
}

void EmitEndFor(int op) {
    int inc = Pop();
    int lim = Pop();
    emit_opcode(op);
    emit_addr(emitter.op_info2);
    emit_addr(lim);
    emit_addr(emitter.op_info1);
    emit_addr(inc);
    emitter.assignable = 0;
    emitter.previous_op = op;
}

// current_sequence must not be empty; its last entry is the sequence that `$` measures.
// OP_CELL_LENGTH is for the later subscripts of an assignment target. In a[i][b[$]] the list is
// longer, because `$` belongs to the inner read of b, and the ordinary length is used.
void EmitDollar() {
    int seq = emitter.current_sequence.back();
    int op = emitter.lhs_ptr == 1 && emitter.current_sequence.size() == 1 ? OP_CELL_LENGTH : OP_LENGTH;
    emit_opcode(op);
    emit_addr(seq);
    int t = NewTempSym();
    TempInteger(t);
    Push(t);
    emit_addr(t);
    emitter.assignable = 0;
    emitter.previous_op = TK_DOLLAR;
}

// [op, a1 .. an] for n popped operands, source order.
constexpr int MAX_POPPED = 4;
// Checks the table at compile time against the fixed array in EmitOperands. The layout of a FUNC
// row counts its target word too, so such a row can have at most three operands.
constexpr bool pops_fit() {
    for (int op = 1; op <= MAX_OPCODE; op++) {
        emit_shape s = opcode_info[op].shape;
        if ((s == EMIT_PROC || s == EMIT_FUNC) && layout_words(opcode_info[op].layout) > MAX_POPPED) return false;
    }
    return true;
}
static_assert(pops_fit(), "a PROC or FUNC row has more operands than EmitOperands takes");
// Popping yields the last operand first, so the array is filled from the end. Callers passing a
// literal n are not covered by the assertion above and must keep it within MAX_POPPED.
void EmitOperands(int op, int n) {
    int a[MAX_POPPED];
    for (int i = n - 1; i >= 0; i--) a[i] = Pop();
    emit_opcode(op);
    for (int i = 0; i < n; i++) emit_addr(a[i]);
}

// [op, t]: a built-in function without arguments.
void EmitTargetOnly(int op, bool integer) {
    emit_opcode(op);
    int t = NewTempSym();
    if (integer) TempInteger(t);
    Push(t);
    emit_addr(t);
    emitter.assignable = 1;
}

// A new temporary, unmarked, as the target word of the instruction so far.
void EmitTarget() {
    int t = NewTempSym();
    Push(t);
    emit_addr(t);
    emitter.assignable = 1;
}

// The instructions whose shape is CUSTOM in the opcode table; op may also
// be TK_DOLLAR. Returns whether previous_op is still to be set to op.
bool EmitCustom(int op);

}  // namespace

void InitEmit() { emitter = {}; }

void Push(int sym) { emitter.cg_stack.push_back(sym); }

// A popped temporary is marked free at once. A caller that still needs its value must call
// TempKeep before the next NewTempSym, or the same entry may be handed out again.
int Pop() {
    if (emitter.cg_stack.empty()) operand_stack_empty();
    int s = emitter.cg_stack.back();
    emitter.cg_stack.pop_back();
    TempFree(s);
    return s;
}

int Top() {
    if (emitter.cg_stack.empty()) operand_stack_empty();
    return emitter.cg_stack.back();
}

// Resetting previous_op records that the top of the stack no longer comes from the last
// instruction. Without it, floor(x) after an unrelated a / b would rewrite that division.
void emit_opnd(int sym) {
    Push(sym);
    emitter.previous_op = -1;
}

// For a temporary the scope field serves as the in-use flag, 1 for taken and 0 for free. Other
// symbols are left alone, so callers need not test the mode first.
void TempKeep(int sym) {
    if (IsTemp(sym)) S(sym).scope = 1;
}

void TempFree(int sym) {
    if (IsTemp(sym)) S(sym).scope = 0;
}

void TempInteger(int sym) {
    if (IsTemp(sym)) S(sym).usage = TYPE_INTEGER;
}

// Only the English `integer` counts: its Russian twin is a separate symbol.
int IsInteger(int sym) {
    // Code words that are not symbols, such as the 0 filling an unused operand place, answer no
    // here.
    if (sym <= 0 || sym > SymTabLength()) return 0;
    const sym_entry &e = S(sym);
    switch (e.mode) {
    case MODE_NORMAL: {
        if (e.kind == ENTRY_SHORT) return 0;
        int t = e.declared_type;
        if (t == symtab.integer_type) return 1;
        if (t != 0) {
            // For a type other than the built-in integer, the entry linked after it decides, by
            // its own declared type. Only this one step is taken: a type resting on another
            // user-defined type does not count as integer.
            int p = S(t).next;
            if (p != 0 && S(p).kind != ENTRY_SHORT && S(p).declared_type == symtab.integer_type) return 1;
        }
        return 0;
    }
    case MODE_CONSTANT:
        return IntegralValue(e.value, nullptr);
    case MODE_TEMP:
        return e.usage == TYPE_INTEGER;
    default:
        return 0;
    }
}

// False means only that nothing is known. Temporaries always answer false, so in s[i][j] the
// second subscript, applied to the result of the first, takes the checked form.
bool IsKnownSequence(int sym) {
    if (sym <= 0 || sym > SymTabLength()) return false;
    const sym_entry &e = S(sym);
    if (e.mode == MODE_NORMAL && e.kind != ENTRY_SHORT) {
        int t = e.declared_type;
        if (t == symtab.sequence_type) return true;
        if (t != 0) {
            int p = S(t).next;
            return p != 0 && S(p).kind != ENTRY_SHORT && S(p).declared_type == symtab.sequence_type;
        }
        return false;
    }
    return e.mode == MODE_CONSTANT && IsSequence(e.value);
}

// Emits a one-operand instruction with a new temporary as target. The result is marked integer if
// the table says so, or if inherit is set and the operand is a known integer, as for OP_FLOOR.
void cont11ii(int op, int inherit) {
    emit_opcode(op);
    int a = Pop();
    emit_addr(a);
    emitter.assignable = 1;
    int t = NewTempSym();
    if (op_result(op) == TYPE_INTEGER || (inherit && IsInteger(a))) TempInteger(t);
    Push(t);
    emit_addr(t);
}

void cont21ii(int op, int inherit) {
    int b = Pop();
    emit_opcode(op);
    int a = Pop();
    emit_addr(a);
    emit_addr(b);
    cont21d(op, a, b, inherit);
}

// Completes a binary instruction whose opcode and operand words are already emitted by adding the
// target. a and b serve only the inherit test, so with inherit 0 a caller may pass 0 for an
// operand.
void cont21d(int op, int a, int b, int inherit) {
    emitter.assignable = 1;
    int t = NewTempSym();
    if (op_result(op) == TYPE_INTEGER || (inherit && IsInteger(a) && IsInteger(b))) TempInteger(t);
    Push(t);
    emit_addr(t);
}

// The opcode's row says how to lay the instruction out; the rows of shape
// CUSTOM (and TK_DOLLAR) have their cases in EmitCustom.
void emit_op(int op) {
    switch (op >= 1 && op <= MAX_OPCODE ? opcode_info[op].shape : EMIT_CUSTOM) {
    case EMIT_BARE:
        emit_opcode(op);
        emitter.assignable = 0;
        break;
    case EMIT_UNARY:
        cont11ii(op, 0);
        break;
    case EMIT_UNARY_INH:
        cont11ii(op, 1);
        break;
    case EMIT_BINARY:
        cont21ii(op, 0);
        break;
    case EMIT_BINARY_INH:
        cont21ii(op, 1);
        break;
    case EMIT_FUNC:
        // The layout of such a row includes the target word, which EmitTarget supplies, so one
        // fewer operand is popped.
        EmitOperands(op, layout_words(opcode_info[op].layout) - 1);
        EmitTarget();
        break;
    case EMIT_PROC:
        EmitOperands(op, layout_words(opcode_info[op].layout));
        emitter.assignable = 0;
        break;
    case EMIT_TARGET:
        EmitTargetOnly(op, op_result(op) == TYPE_INTEGER);
        break;
    case EMIT_TARGET_INT:
        EmitTargetOnly(op, true);
        break;
    case EMIT_CUSTOM:
        // False means the helper has set previous_op itself, because what it emitted can differ
        // from what was asked, such as OP_PLUS1 for OP_PLUS.
        if (!EmitCustom(op)) return;
        break;
    case EMIT_NONE:
        InternalErr("unknown opcode: %d", op);
    }
    emitter.previous_op = op;
}

namespace {

bool EmitCustom(int op) {
    switch (op) {
    case OP_TRACE:
        // trace() compiles to nothing unless tracing is compiled in.
        if (OpTrace)
            EmitOperands(op, 1);
        else
            Pop();
        emitter.assignable = 0;
        break;

    case OP_SC1_AND: case OP_SC1_OR: {
        int a = Pop();
        emit_opcode(op);
        emit_addr(a);
        // This temporary stays on the stack under the right operand, and the second half of the
        // operator writes its result into it too. assignable is cleared because retargeting one
        // half would separate the two.
        int t = NewTempSym();
        Push(t);
        emit_addr(t);
        emitter.assignable = 0;
        break;
    }
    case OP_SC2_AND: case OP_SC2_OR: {
        int b = Pop();
        int s = Pop();
        // Pop released the shared temporary, yet it becomes the result again, so it is marked in
        // use once more.
        TempKeep(s);
        emit_opcode(op);
        emit_addr(b);
        emit_addr(s);
        TempInteger(s);
        Push(s);
        emitter.assignable = 0;
        break;
    }
    case OP_SC2_NULL: {
        // The condition's value is simply its right operand.
        int b = Pop();
        TempKeep(b);
        Pop();
        Push(b);
        emitter.assignable = 0;
        break;
    }

    case OP_RETURN_FUNC: {
        int a = Pop();
        emit_opcode(op);
        emit_addr(parsing.CurrentSub);
        emit_addr(a);
        emitter.assignable = 0;
        break;
    }
    case OP_RETURN_PROC:
        emit_opcode(op);
        emit_addr(parsing.CurrentSub);
        emitter.assignable = 0;
        break;
    case OP_TYPE_CHECK:
        emit_opcode(op);
        Pop();
        emitter.assignable = 0;
        break;
    case OP_ROUTINE_ID: {
        // Freezes the table length: only routines defined so far can be found.
        int a = Pop();
        emit_opcode(op);
        emit_addr(parsing.CurrentSub);
        emit(SymTabLength());
        emit_addr(a);
        emit(reader.current_file_no);
        int t = NewTempSym();
        TempInteger(t);
        Push(t);
        emit_addr(t);
        emitter.assignable = 1;
        break;
    }

    case OP_ASSIGN:
        EmitAssign(op);
        return false;
    case OP_SUBS: {
        int i = Pop();
        int a = Pop();
        int t = NewTempSym();
        // A sequence not known as such takes the checked form. EmitAssign narrows only plain
        // OP_SUBS to the integer variant.
        int chosen = IsKnownSequence(a) ? OP_SUBS : OP_SUBS_CHECK;
        emit_opcode(chosen);
        emit_addr(a);
        emit_addr(i);
        emit_addr(t);
        emitter.assignable = 1;
        Push(t);
        // The element just read is what a `$` in the next subscript measures.
        emitter.current_sequence.push_back(t);
        emitter.previous_op = chosen;
        return false;
    }
    case OP_CALL_ROUTINE:
        EmitCallRoutine();
        return false;
    case OP_BUILD_SEQ:
        EmitBuildSeq();
        return false;
    case OP_IF: case OP_WHILE:
        EmitCondition(op);
        return false;

    case OP_INTEGER_CHECK: case OP_SEQUENCE_CHECK: case OP_ATOM_CHECK:
        // An omitted check still becomes previous_op on return, just as if it had been emitted.
        if (CheckNeeded(op)) {
            emit_opcode(op);
            emit_addr(emitter.op_info1);
        }
        emitter.assignable = 0;
        break;

    case OP_ASSIGN_SUBS: {
        int x = Pop();
        int i = Pop();
        int v = Pop();
        int chosen;
        if (S(v).mode != MODE_NORMAL || !IsKnownSequence(v))
            chosen = OP_ASSIGN_SUBS_CHECK;
        else
            chosen = IsInteger(x) ? OP_ASSIGN_SUBS_INT : OP_ASSIGN_SUBS;
        emit_opcode(chosen);
        emit_addr(v);
        emit_addr(i);
        emit_addr(x);
        emitter.assignable = 0;
        emitter.previous_op = chosen;
        return false;
    }
    case OP_ASSIGN_OP_SUBS: {
        // The read that preceded it proved v a sequence.
        int x = Pop();
        int i = Pop();
        int v = Pop();
        emit_opcode(OP_ASSIGN_SUBS);
        emit_addr(v);
        emit_addr(i);
        emit_addr(x);
        emitter.assignable = 0;
        break;
    }
    case OP_LHS_SUBS1: case OP_LHS_SUBS1_COPY: {
        int i = Pop();
        int v = Pop();
        emit_opcode(op);
        emit_addr(v);
        emit_addr(i);
        // One temporary serves the whole chain of subscripts: each later OP_LHS_SUBS reads it and
        // writes it again. This instruction must therefore come first in the chain, as it sets
        // lhs_target_temp.
        emitter.lhs_target_temp = NewTempSym();
        emit_addr(emitter.lhs_target_temp);
        emitter.lhs_subs1_copy_temp = NewTempSym();
        emit_addr(emitter.lhs_subs1_copy_temp);
        Push(emitter.lhs_target_temp);
        emitter.current_sequence.push_back(emitter.lhs_target_temp);
        emitter.assignable = 0;
        break;
    }
    case OP_LHS_SUBS: {
        int i = Pop();
        int c = Pop();
        TempKeep(c);
        emit_opcode(op);
        emit_addr(c);
        emit_addr(i);
        emit_addr(emitter.lhs_target_temp);
        // Fills the place where OP_LHS_SUBS1 has its copy temporary, giving both instructions four
        // operands.
        emit(0);
        Push(emitter.lhs_target_temp);
        emitter.current_sequence.push_back(emitter.lhs_target_temp);
        emitter.assignable = 0;
        break;
    }
    case OP_SUBS_OPASSIGN: case OP_CELL_SUBS_OPASSIGN: {
        int x = Pop(), i = Pop(), v = Pop();
        // All three operands are used again after this instruction, so they must be marked in use
        // before the new temporary is requested.
        TempKeep(x);
        TempKeep(i);
        TempKeep(v);
        int t = NewTempSym();
        emit_opcode(op);
        emit_addr(v);
        emit_addr(i);
        emit_addr(t);
        // For a[i] += x the stack becomes a, i, t, x. emit_assign_op then replaces t and x with
        // their sum, leaving a, i and the new value as OP_ASSIGN_OP_SUBS expects them.
        Push(v);
        Push(i);
        Push(t);
        Push(x);
        emitter.assignable = 0;
        break;
    }
    case OP_SLICE_OPASSIGN: case OP_CELL_SLICE_OPASSIGN: {
        int x = Pop(), e = Pop(), s = Pop(), v = Pop();
        TempKeep(x);
        TempKeep(e);
        TempKeep(s);
        TempKeep(v);
        int t = NewTempSym();
        emit_opcode(op);
        emit_addr(v);
        emit_addr(s);
        emit_addr(e);
        emit_addr(t);
        // Same arrangement as for a single subscript, with both slice bounds kept below the old
        // value and the right operand.
        Push(v);
        Push(s);
        Push(e);
        Push(t);
        Push(x);
        emitter.assignable = 0;
        break;
    }

    case OP_NEGATE:
        EmitNegate();
        return false;
    case OP_PLUS:
        EmitPlus();
        return false;
    case OP_MULTIPLY:
        EmitMultiply();
        return false;
    case OP_DIVIDE:
        EmitDivide();
        return false;
    case OP_POWER:
        EmitPower();
        return false;
    case OP_FLOOR:
        EmitFloor();
        return false;

    case OP_CONCAT_N: {
        int n = emitter.op_info1;
        emit_opcode(op);
        emit(n);
        // Operands are written as popped, so the last one comes first, after the count.
        for (int i = 0; i < n; i++) emit_addr(Pop());
        int t = NewTempSym();
        Push(t);
        emit_addr(t);
        emitter.assignable = 1;
        break;
    }

    case OP_FOR: case OP_FOR_INT:
        EmitFor();
        return false;
    case OP_ENDFOR: case OP_ENDFOR_INT_UP1:
        EmitEndFor(op);
        return false;

    case OP_PLATFORM:
        Push(NewIntSym((int32_t)3));  // 1 DOS, 2 Windows, 3 anything else
        emitter.assignable = 0;
        break;

    case TK_DOLLAR:
        EmitDollar();
        return false;

    case OP_C_PROC:
        EmitOperands(op, 2);
        emit_addr(parsing.CurrentSub);
        emitter.assignable = 0;
        break;
    case OP_C_FUNC:
        EmitOperands(op, 2);
        emit_addr(parsing.CurrentSub);
        EmitTarget();
        break;

    default:
        InternalErr("unknown opcode: %d", op);
    }
    return true;
}

}  // namespace

// Expects the old value below the right operand. Going through emit_op keeps the usual rewrites,
// so adding 1 still becomes OP_PLUS1.
void emit_assign_op(int token) {
    switch (token) {
    case TK_PLUS_EQUALS: emit_op(OP_PLUS); break;
    case TK_MINUS_EQUALS: emit_op(OP_MINUS); break;
    case TK_STAR_EQUALS: emit_op(OP_MULTIPLY); break;
    case TK_SLASH_EQUALS: emit_op(OP_DIVIDE); break;
    case TK_AMPERSAND_EQUALS: emit_op(OP_CONCAT); break;
    default: break;
    }
}

void StartSourceLine(int mark) {
    if (reader.gline_number == emitter.LastLineNumber) {
        if (!emitter.LineTable.empty()) return;  // a second statement on the line records nothing
        // The line is already recorded, but this routine's table is still empty: it begins on the
        // line where the previous statement stood. It needs its own first entry, without a second
        // OP_STARTLINE.
        mark = 0;
    }
    emitter.LastLineNumber = reader.gline_number;
    int k = reader.gline_number - symtab.SymTab[parsing.CurrentSub].first_line;
    while ((int)emitter.LineTable.size() < k) emitter.LineTable.push_back(-1);
    // Recorded before OP_STARTLINE is emitted, so that the line's code includes that instruction.
    emitter.LineTable.push_back(CodeLength());
    if (mark && (OpTrace || OpProfileStatement)) {
        emit_op(OP_STARTLINE);
        emit(reader.gline_number);
    }
}
