// The emitter: turns the parser's operands and operations into IL words
// appended to the code list of the routine being compiled, one instruction at
// a time, remembering exactly one previous instruction (for retargeting,
// compare-and-branch fusion and the floor-of-a-division rewrite).
//
// Operands are symbol-table entry numbers on `cg_stack`. Positions in `Code`
// are 1-based word positions: word p is Code[p - 1], and jump words hold such
// positions (0 until backpatched).
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/symtab.h"
#include "handoff/opcodes.h"

// The emitter's state in one compilation; InitEmit starts it afresh.
struct emitter_state {
    word_list Code;           // IL of the routine being compiled
    word_list LineTable;      // its line table (see StartSourceLine)
    int LastLineNumber = -1;  // global line number last recorded

    std::vector<int> cg_stack;

    int previous_op = -1;  // opcode of the last instruction emitted; -1 after an operand
    int assignable = 0;    // top of cg_stack is the target word, and last word, of the last instruction
    int op_info1 = 0, op_info2 = 0;
    std::vector<int> current_sequence;  // symbols being subscripted, innermost last
    int lhs_ptr = 0;                    // compiling the 2nd or later subscript of a target
    int lhs_target_temp = 0;
    int lhs_subs1_copy_temp = 0;
    int optimized_while = 0;
};
extern emitter_state emitter;

void InitEmit();

// Append one word. Three names for one operation, for the reader's sake.
inline void emit_opcode(int op) { emitter.Code.push_back(op); }
inline void emit_addr(int word) { emitter.Code.push_back(word); }
inline void emit(int word) { emitter.Code.push_back(word); }
inline int CodeLength() { return (int)emitter.Code.size(); }
inline void backpatch(int position, int word) { emitter.Code[position - 1] = word; }
inline int CodeAt(int position) { return emitter.Code[position - 1]; }

void Push(int sym);
int Pop();
int Top();
void emit_opnd(int sym);
void TempKeep(int sym);
void TempFree(int sym);
void TempInteger(int sym);
int IsInteger(int sym);
bool IsKnownSequence(int sym);

// op is an opcode, or TK_DOLLAR for `$`.
void emit_op(int op);
void emit_assign_op(int token);
void StartSourceLine(int mark);

void cont11ii(int op, int inherit);
void cont21ii(int op, int inherit);
void cont21d(int op, int a, int b, int inherit);
