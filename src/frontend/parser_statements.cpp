// Executable statements: assignments in every form, if, while, for, exit,
// return and `?`; the type checks after assignments; the pending jump lists
// and branch straightening.
#include <climits>

#include "frontend/compile_errors.h"
#include "frontend/emitter.h"
#include "frontend/globals.h"
#include "frontend/name_index.h"
#include "frontend/parser.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"

namespace {

inline sym_entry &S(int s) { return symtab.SymTab[s]; }

bool IsLoopScope(int scope) { return scope == SCOPE_LOOP_PRIVATE || scope == SCOPE_LOOP_LOCAL; }

bool IsAssignOp(int t) {
    return t == TK_EQUALS_SIGN || t == TK_PLUS_EQUALS || t == TK_MINUS_EQUALS ||
           t == TK_STAR_EQUALS || t == TK_SLASH_EQUALS || t == TK_AMPERSAND_EQUALS;
}

bool IsIntegerType(int t) { return t != 0 && (t == symtab.integer_type || t == symtab.integer_type_r); }
bool IsSequenceType(int t) { return t != 0 && (t == symtab.sequence_type || t == symtab.sequence_type_r); }

void EmitCheck(int op, int v) {
    emitter.op_info1 = v;
    emit_op(op);
}

// The test of an if/elsif/while condition, with short-circuit and/or enabled
// at its top level.
void Condition() {
    parsing.short_circuit += 1;
    parsing.short_circuit_B = 0;
    parsing.SC1_type = 0;
    parsing.in_condition = 1;
    Expr();
    parsing.in_condition = 0;
}

// Turns the last short-circuit test of an if/elsif condition into its
// jump-only form. Returns the jump word still to be patched like the
// condition's own (an `and` leaves to the same place), or 0.
int IfShortCircuitFixup() {
    int sc = 0;
    if (parsing.SC1_type == TK_OR) {
        backpatch(parsing.SC1_patch - 3, OP_SC1_OR_IF);
        backpatch(parsing.SC1_patch, CodeLength() + 1);  // straight into the then part
    } else if (parsing.SC1_type == TK_AND) {
        backpatch(parsing.SC1_patch - 3, OP_SC1_AND_IF);
        sc = parsing.SC1_patch;
    }
    return sc;
}

void PatchHere(int j, int sc) {
    backpatch(j, CodeLength() + 1);
    if (sc) backpatch(sc, CodeLength() + 1);
}

// if/elsif condition: the test and its forward jump. Returns the jump word.
int IfTest(int *sc) {
    Condition();
    emit_op(OP_IF);
    int j = CodeLength() + 1;
    emit_forward_addr();
    *sc = IfShortCircuitFixup();
    parsing.short_circuit -= 1;
    return j;
}

}  // namespace

void Statement_list() {
    EnterNesting();
    parsing.stmt_nest += 1;
    for (;;) {
        Token tok = next_token();
        switch (tok.number) {
        case TK_IF:
            StartSourceLine(1);
            IfStatement();
            break;
        case TK_FOR:
            StartSourceLine(1);
            ForStatement();
            break;
        case TK_WHILE:
            StartSourceLine(1);
            WhileStatement();
            break;
        case TK_EXIT:
            StartSourceLine(1);
            ExitStatement();
            break;
        case TK_RETURN:
            StartSourceLine(1);
            ReturnStatement();
            break;
        case TK_QUESTION:
            StartSourceLine(1);
            PrintStatement();
            break;
        case TK_PROC_NAME:
        case TK_QUALIFIED_PROC:
            StartSourceLine(1);
            Procedure_call(tok);
            break;
        case TK_VARIABLE:
        case TK_QUALIFIED_VAR:
            StartSourceLine(1);
            Assignment(tok);
            break;
        default:
            putback(tok);
            parsing.stmt_nest -= 1;
            InitDelete();
            LeaveNesting();
            return;
        }
    }
}

// variable {[expr]} [[expr..expr]] op expr
void Assignment(Token left_var) {
    int v = left_var.entry;
    parsing.left_sym = v;
    UndefinedVar(v);
    if (IsLoopScope(S(v).scope)) CompileErr("may not assign to a for-loop variable");
    if (S(v).mode == MODE_CONSTANT) CompileErr("may not change the value of a constant");
    int own_bit = 1 << (v % 29);
    if (S(v).scope == SCOPE_LOCAL || S(v).scope == SCOPE_GLOBAL) S(parsing.CurrentSub).effects |= own_bit;
    S(v).usage |= USAGE_WRITTEN;
    NoteRead(v);  // an element store reads the target too

    Token tok = next_token();
    parsing.side_effect_calls = 0;
    emit_opnd(v);
    emitter.current_sequence.push_back(v);

    int n = 0;
    bool slice = false;
    int p1 = 0;
    while (tok.number == TK_OPEN_BRACKET) {
        n += 1;
        if (n == 1) InitCheck(v, 1);
        if (n >= 2) {
            emitter.current_sequence.pop_back();
            if (n == 2) {
                p1 = CodeLength() + 1;
                emit_op(OP_LHS_SUBS1);
            } else {
                emit_op(OP_LHS_SUBS);
            }
        }
        EnterSubscript();
        Expr();
        tok = next_token();
        if (tok.number == TK_SLICE) {
            Expr();
            LeaveSubscript();
            tok_match(TK_CLOSE_BRACKET);
            tok = next_token();
            slice = true;
            break;
        }
        LeaveSubscript();
        putback(tok);
        tok_match(TK_CLOSE_BRACKET);
        tok = next_token();
        emitter.lhs_ptr = 1;
    }
    emitter.lhs_ptr = 0;

    int op = tok.number;
    if (!IsAssignOp(op)) CompileErr("Syntax error - expected to see =, +=, -=, *=, /= or &=");

    if (n == 0) {
        if (op == TK_EQUALS_SIGN) {
            Expr();
            InitCheck(v, 0);
        } else {
            InitCheck(v, 1);
            S(v).usage |= USAGE_READ;
            emit_opnd(v);
            Expr();
            emit_assign_op(op);
        }
        emit_op(OP_ASSIGN);
        TypeCheck(v);
    } else {
        parsing.factors = 0;
        parsing.lhs_subs_level = -1;
        parsing.side_effect_reads = 0;
        parsing.rhs_target_level = INT_MAX;
        Expr();
        bool single = n == 1;
        bool copy = false;
        if (!single) {
            // Modify a private copy when the right-hand side may see the
            // target change under it: a call that may assign v, or v itself
            // with fewer subscripts than the target.
            if (S(v).scope != SCOPE_PRIVATE && (parsing.side_effect_calls & own_bit)) copy = true;
            if (parsing.factors == 1 && parsing.lhs_subs_level >= 0 && parsing.lhs_subs_level < n + (slice ? 1 : 0))
                copy = true;
            // The slot is taken before the right-hand side runs. A value
            // that holds v itself or a sequence on the target's path (v read
            // with fewer subscripts, or handed back by a call that reads v)
            // would see the store, and the store would make a cycle.
            if (parsing.rhs_target_level < n + (slice ? 1 : 0)) copy = true;
            if (S(v).scope != SCOPE_PRIVATE && (parsing.side_effect_reads & own_bit)) copy = true;
            if (copy) backpatch(p1, OP_LHS_SUBS1_COPY);
        }
        bool op_assign = op != TK_EQUALS_SIGN;
        if (!slice) {
            if (single) {
                if (op_assign) {
                    emit_op(OP_SUBS_OPASSIGN);
                    emit_assign_op(op);
                    emit_op(OP_ASSIGN_OP_SUBS);
                } else {
                    emit_op(OP_ASSIGN_SUBS);
                }
            } else {
                if (op_assign) {
                    emit_op(OP_CELL_SUBS_OPASSIGN);
                    emit_assign_op(op);
                }
                emit_op(OP_CELL_ASSIGN_SUBS);
            }
        } else {
            if (op_assign) {
                emit_op(single ? OP_SLICE_OPASSIGN : OP_CELL_SLICE_OPASSIGN);
                emit_assign_op(op);
            }
            emit_op(single ? OP_ASSIGN_SLICE : OP_CELL_ASSIGN_SLICE);
        }
        if (!single) {
            if (copy) {
                emit_opnd(v);
                emit_opnd(emitter.lhs_subs1_copy_temp);
                emit_op(OP_ASSIGN);  // v := the modified copy
            } else {
                TempFree(emitter.lhs_subs1_copy_temp);
            }
        }
        if (OpTypeCheck && S(v).declared_type != symtab.sequence_type) TypeCheck(v);
    }
    emitter.current_sequence.pop_back();
    if (OpTrace) {
        emit_op(OP_DISPLAY_VAR);
        emit_addr(v);
    }
}

void TypeCheck(int v) {
    int t = S(v).declared_type;
    if (t == 0) return;
    int p = S(t).next;  // a user-defined type's parameter
    int p_type = p != 0 && S(p).kind != ENTRY_SHORT ? S(p).declared_type : 0;
    if (OpTypeCheck) {
        if (t == symtab.object_type || t == symtab.object_type_r) return;
        if (IsIntegerType(t)) {
            EmitCheck(OP_INTEGER_CHECK, v);
        } else if (IsSequenceType(t)) {
            EmitCheck(OP_SEQUENCE_CHECK, v);
        } else if (t == symtab.atom_type || t == symtab.atom_type_r) {
            EmitCheck(OP_ATOM_CHECK, v);
        } else {
            if (IsIntegerType(p_type)) EmitCheck(OP_INTEGER_CHECK, v);
            // The type routine runs here: what it may assign or read is the
            // current routine's too.
            S(parsing.CurrentSub).effects |= S(t).effects;
            NoteCallOf(t);
            emit_opnd(v);
            emitter.op_info1 = t;
            emit_op(OP_CALL_ROUTINE);
            emit_op(OP_TYPE_CHECK);
        }
        return;
    }
    // Without type_check only what keeps integer and sequence variables sound.
    if (IsSequenceType(t) || IsSequenceType(p_type))
        EmitCheck(OP_SEQUENCE_CHECK, v);
    else if (IsIntegerType(t) || IsIntegerType(p_type))
        EmitCheck(OP_INTEGER_CHECK, v);
}

// if expr then stmts {elsif expr then stmts} [else stmts] end if
void IfStatement() {
    int base = (int)parsing.elist.size();
    int sc;
    int j = IfTest(&sc);
    tok_match(TK_THEN);
    Statement_list();
    Token tok = next_token();
    while (tok.number == TK_ELSIF) {
        emit_op(OP_ELSE);
        AppendEList(CodeLength() + 1);
        emit_forward_addr();
        PatchHere(j, sc);
        StartSourceLine(1);
        // An elsif condition runs only when the earlier ones were false, so
        // what it reads counts as known only inside its own branch.
        parsing.stmt_nest += 1;
        j = IfTest(&sc);
        parsing.stmt_nest -= 1;
        tok_match(TK_THEN);
        Statement_list();
        tok = next_token();
    }
    if (tok.number == TK_ELSE) {
        StartSourceLine(0);
        emit_op(OP_ELSE);
        AppendEList(CodeLength() + 1);
        emit_forward_addr();
        PatchHere(j, sc);
        Statement_list();
    } else {
        putback(tok);
        PatchHere(j, sc);
    }
    tok_match(TK_END);
    tok_match(TK_IF);
    PatchEList(base);
}

// while expr do stmts end while
void WhileStatement() {
    int top = CodeLength() + 1;
    Condition();
    tok_match(TK_DO);
    emitter.optimized_while = 0;
    emit_op(OP_WHILE);
    parsing.short_circuit -= 1;
    int j = 0;
    if (!emitter.optimized_while) {
        j = CodeLength() + 1;
        emit_forward_addr();
    }
    int base = (int)parsing.exit_list.size();
    parsing.loop_nest += 1;
    if (parsing.SC1_type == TK_OR) {
        backpatch(parsing.SC1_patch - 3, OP_SC1_OR_IF);
        backpatch(parsing.SC1_patch, CodeLength() + 1);  // into the body
    } else if (parsing.SC1_type == TK_AND) {
        backpatch(parsing.SC1_patch - 3, OP_SC1_AND_IF);
        parsing.exit_list.push_back(parsing.SC1_patch);  // leaves the loop
    }
    Statement_list();
    tok_match(TK_END);
    tok_match(TK_WHILE);
    StartSourceLine(1);
    emit_op(OP_ENDWHILE);
    emit_addr(top);
    parsing.loop_nest -= 1;
    if (j) backpatch(j, CodeLength() + 1);
    PatchXList(base);
}

// for name = expr to expr [by expr] do stmts end for
void ForStatement() {
    Token tok = next_token();
    if (tok.number != TK_VARIABLE && tok.number != TK_FUNC_NAME && tok.number != TK_TYPE_NAME &&
        tok.number != TK_PROC_NAME)
        CompileErr("a loop variable name is expected here");
    int lv = tok.entry;
    const int loop_name = lv;
    int lv_read = LastNameRead();
    tok_match(TK_EQUALS_SIGN);
    Expr();
    tok_match(TK_TO);
    int base = (int)parsing.exit_list.size();
    parsing.loop_nest += 1;
    Expr();
    bool by;
    tok = next_token();
    if (tok.number == TK_BY) {
        Expr();
        by = true;
    } else {
        putback(tok);
        emit_opnd(NewIntSym((int32_t)1));
        by = false;
    }
    if (parsing.CurrentSub == symtab.TopLevelSub) {
        DefinedYet(lv);
        if (S(lv).scope == SCOPE_GLOBAL || S(lv).scope == SCOPE_BUILTIN) {
            // Shadow the built-in or the other file's global for the loop's
            // duration instead of turning its own entry into the loop variable.
            int h = S(lv).hash;
            lv = NewEntry(S(lv).name, 0, 0, TK_VARIABLE, h, symtab.buckets[h], 0);
            symtab.buckets[h] = lv;
        }
        S(lv).scope = SCOPE_LOOP_LOCAL;
        S(lv).declared_type = symtab.object_type;
        NoteDeclared(loop_name, lv, 0, lv_read);
    } else {
        lv = SetPrivateScopeOf(lv, symtab.object_type, parsing.param_num);
        NoteDeclared(loop_name, lv, parsing.CurrentSub, lv_read);
        parsing.param_num += 1;
        S(lv).scope = SCOPE_LOOP_PRIVATE;
    }
    S(lv).usage |= USAGE_READ | USAGE_WRITTEN;

    emitter.op_info1 = lv;
    emit_op(OP_FOR);
    emit_addr(lv);
    tok_match(TK_DO);
    int g = CodeLength();
    emit_addr(0);  // the exit jump, patched at the end (not straightened)
    if (OpTrace) {
        emit_op(OP_DISPLAY_VAR);
        emit_addr(lv);
    }
    Statement_list();
    tok_match(TK_END);
    tok_match(TK_FOR);
    StartSourceLine(1);
    emitter.op_info1 = lv;
    emitter.op_info2 = g + 2;
    emit_op(by ? OP_ENDFOR : OP_ENDFOR_INT_UP1);
    backpatch(g + 1, CodeLength() + 1);
    PatchXList(base);
    parsing.loop_nest -= 1;
    if (OpTrace) {
        emit_op(OP_ERASE_SYMBOL);
        emit_addr(lv);
    }
    Hide(lv);
}

void ExitStatement() {
    if (parsing.loop_nest == 0) CompileErr("exit statement must be inside a loop");
    emit_op(OP_EXIT);
    AppendXList(CodeLength() + 1);
    emit_forward_addr();
    Token tok = next_token();
    putback(tok);
    NotReached(tok.number, "exit");
}

void ReturnStatement() {
    if (parsing.CurrentSub == symtab.TopLevelSub) CompileErr("return must be inside a procedure or function");
    if (OpTrace) {
        emit_op(OP_ERASE_PRIVATES);
        emit_addr(parsing.CurrentSub);
    }
    if (S(parsing.CurrentSub).token == TK_PROC_NAME) {
        emit_op(OP_RETURN_PROC);
    } else {
        Expr();
        parsing.FuncReturn = 1;
        emit_op(OP_RETURN_FUNC);
    }
    Token tok = next_token();
    putback(tok);
    NotReached(tok.number, "return");
}

// ? expr
void PrintStatement() {
    emit_opnd(NewIntSym((int32_t)1));  // standard output
    Expr();
    emit_op(OP_QPRINT);
    S(parsing.CurrentSub).effects |= E_OTHER_EFFECT;
}

void AppendXList(int p) { parsing.exit_list.push_back(p); }
void AppendEList(int p) { parsing.elist.push_back(p); }

void PatchXList(int base) {
    while ((int)parsing.exit_list.size() > base) {
        backpatch(parsing.exit_list.back(), CodeLength() + 1);
        parsing.exit_list.pop_back();
    }
}

void PatchEList(int base) {
    while ((int)parsing.elist.size() > base) {
        backpatch(parsing.elist.back(), CodeLength() + 1);
        parsing.elist.pop_back();
    }
}

// Jumps to an unconditional jump go straight to its target. Later entries
// first, so a jump to an OP_ELSE whose own jump was already shortened gets
// the shortened target.
void StraightenBranches() {
    int len = CodeLength();
    for (auto it = parsing.branch_list.rbegin(); it != parsing.branch_list.rend(); ++it) {
        int b = *it;
        int d = CodeAt(b);
        if (d < 1 || d >= len) continue;  // jumps to the end stay
        int op = CodeAt(d);
        if (op == OP_ELSE || op == OP_ENDWHILE || op == OP_EXIT) backpatch(b, CodeAt(d + 1));
    }
    parsing.branch_list.clear();
}

void ExecCommand() { StraightenBranches(); }
