// Expressions and calls: precedence levels, operands, argument lists,
// short-circuit and/or in conditions, and the bookkeeping the statements rely
// on (assignment tracking, side effects of calls, factor counting).
#include <sys/resource.h>

#include <climits>
#include <cstdint>
#include <unordered_map>
#include <optional>
#include <string>

#include "frontend/compile_errors.h"
#include "frontend/emitter.h"
#include "frontend/globals.h"
#include "frontend/keywords.h"
#include "frontend/parser.h"
#include "frontend/scanner.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"

namespace {

// Expressions and statement lists nest by recursion; past this depth, or
// once the recursion has used most of the process stack (frames are much
// larger in instrumented builds), the program is refused rather than the
// stack overflowed.
constexpr int MAX_NESTING = 10000;

bool StackNearlyUsed() {
    uintptr_t here = (uintptr_t)__builtin_frame_address(0);
    return parsing.stack_start != 0 && here < parsing.stack_start && parsing.stack_start - here > parsing.stack_budget;
}

inline sym_entry &S(int s) { return symtab.SymTab[s]; }

bool IsLoopScope(int scope) { return scope == SCOPE_LOOP_PRIVATE || scope == SCOPE_LOOP_LOCAL; }

Token cexpr_chain();

// Factor: a literal, a variable with subscripts or a slice, a parenthesised
// expression, a sequence literal, `$`, or a call. Leaves the token after it
// pushed back when it had to read one.
void FunctionCall(Token tok) {
    int r = tok.entry;
    int effects = S(r).effects;
    if (effects != 0) {
        // r may change the target when it can run any code, or when it was
        // entered after the target (and so may have been compiled to assign it).
        if (effects == E_ALL_EFFECT || r > parsing.left_sym) parsing.side_effect_calls |= effects;
        S(parsing.CurrentSub).effects |= effects;
        if (parsing.short_circuit > 0 && parsing.short_circuit_B == 1 &&
            (tok.number == TK_FUNC_NAME || tok.number == TK_QUALIFIED_FUNC))
            Warning("%.99s:%d - call to %s() might be short-circuited",
                    ShownFileName(reader.current_file_no).c_str(), reader.line_number, ShownName(S(r).name).c_str());
    }
    if (S(r).scope != SCOPE_BUILTIN) {
        // r may return a reference to what it reads; the target of a
        // several-level assignment must not be among it (see Assignment).
        int reads = RoutineReads(r);
        if (reads != 0 && r > parsing.left_sym) parsing.side_effect_reads |= reads;
        NoteCallOf(r);
    }
    tok_match(TK_OPEN_PAREN);
    ParseArgs(r);
    if (S(r).scope == SCOPE_BUILTIN) {
        emit_op(S(r).opcode);
    } else {
        emitter.op_info1 = r;
        emit_op(OP_CALL_ROUTINE);
        if (OpTrace) emit_op(OP_UPDATE_GLOBALS);
    }
}

void VariableFactor(int s) {
    UndefinedVar(s);
    S(s).usage |= USAGE_READ;
    NoteRead(s);
    int levels = 0;  // subscripts and slice applied to s here
    InitCheck(s, 1);
    emit_opnd(s);
    if (s == parsing.left_sym) parsing.lhs_subs_level = 0;
    parsing.short_circuit -= 1;
    Token tok = next_token();
    emitter.current_sequence.push_back(s);
    while (tok.number == TK_OPEN_BRACKET) {
        levels += 1;
        if (parsing.lhs_subs_level >= 0) parsing.lhs_subs_level += 1;
        int saved_level = parsing.lhs_subs_level;
        int saved_factors = parsing.factors;
        parsing.bracket_depth += 1;
        Expr();
        tok = next_token();
        if (tok.number == TK_SLICE) {
            // Nothing can follow a slice; a `[` after it is left to the caller.
            Expr();
            parsing.bracket_depth -= 1;
            emit_op(OP_SLICE);
            tok_match(TK_CLOSE_BRACKET);
            tok = next_token();
            break;
        }
        parsing.bracket_depth -= 1;
        putback(tok);
        tok_match(TK_CLOSE_BRACKET);
        emitter.current_sequence.pop_back();
        emit_op(OP_SUBS);
        parsing.lhs_subs_level = saved_level;
        parsing.factors = saved_factors;
        tok = next_token();
    }
    emitter.current_sequence.pop_back();
    putback(tok);
    parsing.short_circuit += 1;
    if (s == parsing.left_sym && levels < parsing.rhs_target_level) parsing.rhs_target_level = levels;
}

void Factor() {
    parsing.factors += 1;
    Token tok = next_token();
    switch (tok.number) {
    case TK_NUMBER:
    case TK_STRING:
        emit_opnd(tok.entry);
        break;
    case TK_VARIABLE:
    case TK_QUALIFIED_VAR:
        VariableFactor(tok.entry);
        break;
    case TK_OPEN_PAREN:
        Expr();
        tok_match(TK_CLOSE_PAREN);
        break;
    case TK_OPEN_BRACE: {
        int n = Expr_list();
        tok_match(TK_CLOSE_BRACE);
        emitter.op_info1 = n;
        emit_op(OP_BUILD_SEQ);
        break;
    }
    case TK_DOLLAR:
        if (emitter.current_sequence.empty() || parsing.bracket_depth == 0)
            CompileErr("'$' must only appear between '[' and ']'");
        emit_op(TK_DOLLAR);
        break;
    case TK_FUNC_NAME:
    case TK_TYPE_NAME:
    case TK_QUALIFIED_FUNC:
    case TK_QUALIFIED_TYPE:
        FunctionCall(tok);
        break;
    default:
        CompileErr("Syntax error - expected to see an expression, not %s", LexName(tok.number));
    }
}

// UFactor: a unary operator applies to one Factor only.
Token UFactor() {
    Token tok = next_token();
    switch (tok.number) {
    case TK_MINUS:
        Factor();
        emit_op(OP_NEGATE);
        break;
    case TK_NOT:
        Factor();
        emit_op(OP_NOT);
        break;
    case TK_PLUS:
        Factor();
        break;
    default:
        putback(tok);
        Factor();
        break;
    }
    return next_token();
}

// term: UFactor { (* | /) UFactor }
Token term() {
    Token tok = UFactor();
    while (tok.number == TK_STAR || tok.number == TK_SLASH) {
        Token next = UFactor();
        emit_op(tok.number == TK_STAR ? OP_MULTIPLY : OP_DIVIDE);
        tok = next;
    }
    return tok;
}

// aexpr: term { (+ | -) term }
Token aexpr() {
    Token tok = term();
    while (tok.number == TK_PLUS || tok.number == TK_MINUS) {
        Token next = term();
        emit_op(tok.number == TK_PLUS ? OP_PLUS : OP_MINUS);
        tok = next;
    }
    return tok;
}

// cexpr: aexpr { & aexpr }; a chain of k >= 2 concatenations is one OP_CONCAT_N.
Token cexpr_chain() {
    Token tok = aexpr();
    int concats = 0;
    while (tok.number == TK_AMPERSAND) {
        tok = aexpr();
        concats += 1;
    }
    if (concats == 1) {
        emit_op(OP_CONCAT);
    } else if (concats >= 2) {
        emitter.op_info1 = concats + 1;
        emit_op(OP_CONCAT_N);
    }
    return tok;
}

// rexpr: cexpr { relop cexpr }; a relop's token number is its opcode.
Token rexpr() {
    Token tok = cexpr_chain();
    while (tok.number >= TK_LESS && tok.number <= TK_GREATER) {
        Token next = cexpr_chain();
        emit_op(tok.number);
        tok = next;
    }
    return tok;
}

}  // namespace

Token next_token() {
    if (parsing.backed_up_tok) {
        Token t = *parsing.backed_up_tok;
        parsing.backed_up_tok.reset();
        return t;
    }
    return Scanner();
}

void putback(Token t) { parsing.backed_up_tok = t; }

void ClearPutback() { parsing.backed_up_tok.reset(); }

void MeasureStack() {
    parsing.stack_start = (uintptr_t)__builtin_frame_address(0);
    rlimit lim{};
    uintptr_t limit = 8u << 20;
    if (getrlimit(RLIMIT_STACK, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY && lim.rlim_cur < limit)
        limit = (uintptr_t)lim.rlim_cur;
    parsing.stack_budget = limit / 4 * 3;
}

void EnterNesting() {
    if (++parsing.nesting > MAX_NESTING || StackNearlyUsed()) CompileErr("program is nested too deeply");
}
void LeaveNesting() { parsing.nesting -= 1; }

void EnterSubscript() { parsing.bracket_depth += 1; }
void LeaveSubscript() { parsing.bracket_depth -= 1; }

void RelookPutback(int s) {
    if (parsing.backed_up_tok && parsing.backed_up_tok->number == TK_VARIABLE && parsing.backed_up_tok->entry != s &&
        S(parsing.backed_up_tok->entry).scope == SCOPE_UNDEFINED && S(parsing.backed_up_tok->entry).name == S(s).name)
        parsing.backed_up_tok = Token{S(s).token, s};
}

void tok_match(int token) {
    Token t = next_token();
    if (t.number != token)
        CompileErr("Syntax error - expected to see possibly %s, not %s", LexName(token),
                   LexName(t.number));
}

void emit_forward_addr() {
    parsing.branch_list.push_back(CodeLength() + 1);
    emit_addr(0);
}

// Expr: rexpr { (and | or | xor) rexpr }, strictly left to right. At the top
// level of a condition (short_circuit > 0) and/or skip their second operand.
void Expr() {
    EnterNesting();
    int op = 0;  // pending operator
    int sc1_patch = 0;
    for (;;) {
        Token tok = rexpr();
        if (op != 0) {
            if (op == TK_XOR || parsing.short_circuit <= 0) {
                emit_op(op);  // OP_XOR, OP_AND, OP_OR: both operands evaluated
            } else {
                if (tok.number == TK_THEN || tok.number == TK_DO) {
                    // The condition ends here: its value is the right operand.
                    parsing.SC1_type = op;
                    emit_op(OP_SC2_NULL);
                } else {
                    emit_op(op == TK_OR ? OP_SC2_OR : OP_SC2_AND);
                }
                backpatch(sc1_patch, CodeLength() + 1);
            }
        }
        op = tok.number;
        if (op == TK_AND || op == TK_OR) {
            if (parsing.short_circuit > 0) {
                emit_op(op == TK_OR ? OP_SC1_OR : OP_SC1_AND);
                sc1_patch = CodeLength() + 1;
                emit_forward_addr();
                parsing.short_circuit_B = 1;
            }
            continue;
        }
        if (op == TK_XOR) continue;
        putback(tok);
        parsing.SC1_patch = sc1_patch;
        LeaveNesting();
        return;
    }
}

int Expr_list() {
    Token tok = next_token();
    putback(tok);
    if (tok.number == TK_CLOSE_BRACE) return 0;
    int n = 0;
    parsing.short_circuit -= 1;
    do {
        Expr();
        n += 1;
        tok = next_token();
    } while (tok.number == TK_COMMA);
    parsing.short_circuit += 1;
    putback(tok);
    return n;
}

void ParseArgs(int r) {
    int n = S(r).arg_count;
    Token tok;
    parsing.short_circuit -= 1;
    if (n == 0) {
        tok = next_token();
        parsing.short_circuit += 1;
    } else {
        for (int i = 1; i <= n; i++) {
            Expr();
            if (i < n) {
                tok = next_token();
                if (tok.number != TK_COMMA) {
                    if (tok.number == TK_CLOSE_PAREN) WrongNumberArgs(r, "");
                    putback(tok);
                    tok_match(TK_COMMA);
                }
            }
        }
        tok = next_token();
        parsing.short_circuit += 1;
    }
    if (tok.number != TK_CLOSE_PAREN) {
        if (tok.number == TK_COMMA) WrongNumberArgs(r, "only ");
        putback(tok);
        tok_match(TK_CLOSE_PAREN);
    }
}

void WrongNumberArgs(int r, const char *only) {
    int n = S(r).arg_count;
    CompileErr("%s takes %s%d argument%s", ShownName(S(r).name).c_str(), only, n, n == 1 ? "" : "s");
}

void Procedure_call(Token t) {
    tok_match(TK_OPEN_PAREN);
    int r = t.entry;
    if (S(r).effects != 0) S(parsing.CurrentSub).effects |= S(r).effects;
    if (S(r).scope != SCOPE_BUILTIN) NoteCallOf(r);
    ParseArgs(r);
    if (S(r).scope == SCOPE_BUILTIN) {
        emit_op(S(r).opcode);
        if (S(r).opcode == OP_ABORT) {
            Token next = next_token();
            putback(next);
            NotReached(next.number, "abort()");
        }
    } else {
        emitter.op_info1 = r;
        emit_op(OP_CALL_ROUTINE);
        if (OpTrace) emit_op(OP_UPDATE_GLOBALS);
    }
}

void UndefinedVar(int s) {
    const sym_entry &e = S(s);
    if (e.scope == SCOPE_UNDEFINED) CompileErr("%s has not been declared", ShownName(e.name).c_str());
    if (e.scope == SCOPE_AMBIGUOUS) {
        std::string name = ShownName(e.name);
        std::string msg =
            "A namespace qualifier is needed to resolve " + name + ".\n" + name + " is defined as a global symbol in:\n";
        for (auto it = symtab.dup_globals.rbegin(); it != symtab.dup_globals.rend(); ++it) {
            int f = S(*it).file_no;
            msg += "    ";
            msg += ShownFileName(f);
            msg += "\n";
        }
        CompileErr("%s", msg.c_str());
    }
}

void InitCheck(int s, int ref) {
    sym_entry &e = S(s);
    if (e.mode != MODE_NORMAL || e.kind == ENTRY_SHORT || IsLoopScope(e.scope)) return;
    if (e.scope != SCOPE_PRIVATE) {
        if (!IsFeNoValue(e.value)) return;
    } else if (e.var_number < S(parsing.CurrentSub).arg_count) {
        return;  // parameters always hold a value
    }
    if (e.init_level != -1) return;
    bool file_level = e.scope == SCOPE_LOCAL || e.scope == SCOPE_GLOBAL;
    if (ref) {
        emit_op(file_level ? OP_CHECK_ASSIGNED_ONCE : OP_CHECK_ASSIGNED);
        emit_addr(s);
    }
    // At the prompt a run-time error does not end the program, so a
    // file-level variable read or assigned by code that stopped may still
    // have no value for the next input and the routines it declares: each
    // read checks once.
    if (parsing.interactive && file_level) return;
    // After a short-circuit operator of a condition the read may never
    // happen, also inside the subscripts and arguments of later operands.
    if (parsing.in_condition && parsing.short_circuit_B == 1) return;
    parsing.init_stack.push_back(s);
    S(s).init_level = parsing.stmt_nest;
}

void InitDelete() {
    while (!parsing.init_stack.empty() && S(parsing.init_stack.back()).init_level > parsing.stmt_nest) {
        S(parsing.init_stack.back()).init_level = -1;
        parsing.init_stack.pop_back();
    }
}

void NotReached(int token, const char *text) {
    if (token == TK_END || token == TK_ELSE || token == TK_ELSIF || token == TK_END_OF_FILE) return;
    Warning("%s:%d - statement after %s will never be executed",
            name_ext(ShownFileName(reader.current_file_no)).c_str(), reader.line_number, text);
}

int FileLevelBit(int s) {
    int scope = S(s).scope;
    return scope == SCOPE_LOCAL || scope == SCOPE_GLOBAL ? 1 << (s % 29) : 0;
}

void NoteRead(int s) {
    int bit = FileLevelBit(s);
    if (bit != 0) parsing.routine_reads[parsing.CurrentSub] |= bit;
}

int RoutineReads(int r) {
    auto it = parsing.routine_reads.find(r);
    return it == parsing.routine_reads.end() ? 0 : it->second;
}

void NoteCallOf(int r) {
    int reads = RoutineReads(r);
    if (reads != 0 && r != parsing.CurrentSub) parsing.routine_reads[parsing.CurrentSub] |= reads;
}
