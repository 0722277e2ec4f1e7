// Load-time fusion: the pass after conversion that gives the first word of an
// instruction group, whose handler also does the rest of the group, a
// load-only opcode. Every word of the group stays in place, so the line
// table, the IL listing and a handler's general path (which runs the group's
// instructions one by one) see the code as the front end wrote it.
//
// The groups, which opcodes they take and under which operand conditions are
// the rows of `fusion_rows` (fuse.cpp). Before them, the kept-result pass
// gives an operator whose temporary the next instruction reads a KEEP form
// (an atom result stays in a register, a double unboxed) and that reader a TAKE form.
#pragma once

#include <vector>

#include "handoff/opcodes.h"
#include "values/object.h"

// The words of a fused group that its handler steps over, from the group's
// opcode word: the operator and the atom check of its target; a compare and
// the jump that tests it (and, from pc, the jump's target word); two chained
// operators, without and with the second's atom check; an element's read,
// operator and store.
constexpr int OPERATOR_WORDS = instruction_length(OP_PLUS);
constexpr int ATOM_CHECKED_WORDS = OPERATOR_WORDS + instruction_length(OP_ATOM_CHECK);
constexpr int COMPARE_IF_WORDS = instruction_length(OP_LESS) + instruction_length(OP_IF);
constexpr int COMPARE_IF_JUMP = instruction_length(OP_LESS) + 2;
constexpr int COMPARE_AND_IF_WORDS = instruction_length(OP_LESS) + instruction_length(OP_SC1_AND_IF);
constexpr int COMPARE_AND_IF_JUMP = instruction_length(OP_LESS) + 3;
constexpr int CHAIN_WORDS = 2 * OPERATOR_WORDS;
constexpr int CHAIN_CHECKED_WORDS = CHAIN_WORDS + instruction_length(OP_ATOM_CHECK);
constexpr int ELEMENT_UPDATE_WORDS =
    instruction_length(OP_SUBS_OPASSIGN) + OPERATOR_WORDS + instruction_length(OP_ASSIGN_SUBS);

// One instruction of a routine's converted code: the position of its opcode
// word (1-based) and its opcode as the front end wrote it.
struct code_instruction {
    int pos;
    int op;
};

// What conversion learnt of one routine's code: its instructions in order,
// and by position whether some jump of the routine lands there.
struct converted_code {
    object *code;  // code[0] the word count, code[1..] the words
    std::vector<code_instruction> instructions;
    std::vector<bool> jump_target;  // [0..count]
};

// Rewrites the opcode word of every group that fuses. `is_temp` tells a
// temporary's operand word (a record offset) from any other.
void fuse_code(const converted_code &c, bool (*is_temp)(object operand));
