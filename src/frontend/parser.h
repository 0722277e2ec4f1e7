// The recursive-descent parser: statements and declarations
// (parser_statements.cpp, parser_declarations.cpp) and expressions and calls
// (parser_expressions.cpp). It drives the emitter; there is no syntax tree.
#pragma once

#include <vector>

#include "frontend/tokens.h"

// ---- statement state -------------------------------------------------------
extern int CurrentSub;             // routine whose code is being compiled
extern int stmt_nest;              // depth of nested statement lists
extern int loop_nest;              // enclosing while/for loops
extern std::vector<int> exit_list;    // jump words of pending exits
extern std::vector<int> elist;        // jump words of pending OP_ELSEs
extern std::vector<int> branch_list;  // forward jump words since the last straightening
extern int param_num;              // next var_number in the routine being compiled
extern int FuncReturn;             // a `return` with a value was seen
extern int left_sym;               // variable of the current assignment
extern int max_stack_per_call;     // largest stack_space of any routine (executor's global)

// ---- expression state ------------------------------------------------------
extern int short_circuit;      // > 0 at the top level of an if/elsif/while condition
extern int short_circuit_B;    // the condition has emitted a short-circuit test
extern int in_condition;       // an if/elsif/while condition is being compiled
extern int SC1_type;           // TK_AND/TK_OR: the condition ended with that operator
extern int SC1_patch;          // jump word of the last short-circuit test, or 0
extern int factors;            // Factor calls since the assignment reset it
extern int lhs_subs_level;     // subscripts applied to left_sym on the right-hand side, or -1
extern int side_effect_calls;  // effects of calls that may change the target
extern int side_effect_reads;  // file-level variables read by calls that may hand them back
extern int rhs_target_level;   // fewest subscripts on any read of left_sym in the right-hand side
extern std::vector<int> init_stack;  // variables whose init_level was set, in order

// ---- token stream ----------------------------------------------------------
Token next_token();
void putback(Token t);
void ClearPutback();  // forget a pushed-back token
void InitExpressionState();  // at the start of a compilation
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
void SetWith(int on);
[[noreturn]] void not_supported_compile(const char *what);
void CreateTopLevel();
void LeaveTopLevel();
void EnterTopLevel();
void EndLineTable();
