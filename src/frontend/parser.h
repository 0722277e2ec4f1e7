// The recursive-descent parser: statements and declarations
// (parser_statements.cpp, parser_declarations.cpp) and expressions and calls
// (parser_expressions.cpp). It drives the emitter; there is no syntax tree.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "frontend/tokens.h"

// The parser's state in one compilation; InitParser starts it afresh.
struct parser_state {
    // ---- statement state ----
    int CurrentSub = 0;             // routine whose code is being compiled
    int stmt_nest = 0;              // depth of nested statement lists
    int loop_nest = 0;              // enclosing while/for loops
    std::vector<int> exit_list;     // jump words of pending exits
    std::vector<int> elist;         // jump words of pending OP_ELSEs
    std::vector<int> branch_list;   // forward jump words since the last straightening
    int param_num = 0;              // next var_number in the routine being compiled
    int FuncReturn = 0;             // a `return` with a value was seen
    int left_sym = 0;               // variable of the current assignment

    // ---- expression state ----
    int short_circuit = 0;      // > 0 at the top level of an if/elsif/while condition
    int short_circuit_B = 0;    // the condition has emitted a short-circuit test
    int in_condition = 0;       // an if/elsif/while condition is being compiled
    int SC1_type = 0;           // TK_AND/TK_OR: the condition ended with that operator
    int SC1_patch = 0;          // jump word of the last short-circuit test, or 0
    int factors = 0;            // Factor calls since the assignment reset it
    int lhs_subs_level = -1;    // subscripts applied to left_sym on the right-hand side, or -1
    int side_effect_calls = 0;  // effects of calls that may change the target
    int side_effect_reads = 0;  // file-level variables read by calls that may hand them back
    int rhs_target_level = INT_MAX;  // fewest subscripts on any read of left_sym in the right-hand side
    std::vector<int> init_stack;     // variables whose init_level was set, in order

    // ---- token stream and nesting (parser_expressions.cpp) ----
    std::optional<Token> backed_up_tok;          // at most one token pushed back
    std::unordered_map<int, int> routine_reads;  // routine entry -> FileLevelBit mask
    // Subscripts being compiled, so that `$` is refused outside brackets even
    // where current_sequence holds an assignment's target.
    int bracket_depth = 0;
    int nesting = 0;             // recursive descents under way (see EnterNesting)
    uintptr_t stack_start = 0;   // stack address when parsing began
    uintptr_t stack_budget = 0;  // bytes the recursion may use below it
    // ---- the interactive prompt ----
    // The program grows by one input at a time: the end of the main file or
    // of a typed input returns to the prompt, file 1 stays open for more.
    bool interactive = false;
};
extern parser_state parsing;

extern int largest_stack_space;  // the largest stack_space of any routine so far

// ---- token stream ----------------------------------------------------------
Token next_token();
void putback(Token t);
void ClearPutback();  // forget a pushed-back token
void MeasureStack();  // the recursion's stack budget, from where parsing starts
// A pushed-back name scanned while s was out of view (a constant during its
// own initialiser) is made to name s.
void RelookPutback(int s);
// Around every recursive descent: too deep a nesting is a compile error.
void EnterNesting();
void LeaveNesting();
// Around the subscripts of an assignment's target.
void EnterSubscript();
void LeaveSubscript();
void tok_match(int token);

// ---- expressions (parser_expressions.cpp) ----------------------------------
void Expr();
int Expr_list();
void ParseArgs(int r);
void Procedure_call(Token t);
void UndefinedVar(int s);
[[noreturn]] void WrongNumberArgs(int r, const char *only);
void InitCheck(int s, int ref);
void InitDelete();
void NotReached(int token, const char *text);
// The mask bit of a file-level variable (0 for any other symbol), and the
// routines' masks of the file-level variables they may read (directly or
// through the routines they call), kept beside their effects.
int FileLevelBit(int s);
void NoteRead(int s);
int RoutineReads(int r);
void NoteCallOf(int r);  // the current routine calls r: it reads what r reads
void emit_forward_addr();

// ---- statements (parser_statements.cpp) ------------------------------------
void Statement_list();
void Assignment(Token left_var);
void IfStatement();
void WhileStatement();
void ForStatement();
void ExitStatement();
void ReturnStatement();
void PrintStatement();
void TypeCheck(int v);
void AppendXList(int p);
void PatchXList(int base);
void AppendEList(int p);
void PatchEList(int base);
void StraightenBranches();
void ExecCommand();

// ---- declarations and the top level (parser_declarations.cpp) --------------
void InitParser();
void parser();
void SubProg(int kind, int is_global);
void Global_declaration(int type, int is_global);
void Private_declaration(int type);
int SetPrivateScope(int s, int type, int n);
int SetPrivateScopeOf(int s, int type, int n);  // the same, unrecorded in the name index
void SetWith(int on);
[[noreturn]] void not_supported_compile(const char *what);
void CreateTopLevel();
void LeaveTopLevel();
void EnterTopLevel();
void EndLineTable();
// The end of one input at the interactive prompt: the top-level code so far
// returns to the prompt (OP_CALLBACK_RETURN, which ends the executor's loop)
// and is stored in the top-level routine.
void EndInput();
