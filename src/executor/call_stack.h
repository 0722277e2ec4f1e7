// The program counter and the running task's call stack.
//
// A frame is two words pushed at expr_top: the return address (offset of the
// IL word after the call) and the routine now running (offset of its record).
// The routine executing is always the word just below expr_top.
#pragma once

#include <cstdint>

#include "handoff/handoff.h"

extern object *tpc;  // the instruction being executed, stored before anything that may fail

extern uint32_t *expr_stack;  // base
extern uint32_t *expr_top;    // first free word
extern uint32_t *expr_max;
extern uint32_t *expr_limit;
extern int stack_size;        // in words
extern int max_stack_per_call;

extern symtab_ptr TopLevelSub;  // the top-level routine's record

void InitStack(int size, int index);
uint32_t *BiggerStack();
// Frees a task's call stack of `words` words (InitStack's or BiggerStack's).
void FreeStack(uint32_t *stack, int words);
void restore_privates(symtab_ptr routine);
// Task `task` has a displaced activation of r waiting in a saved block.
bool has_saved_block(symtab_ptr r, int task);
// The activation of r that a call marked STACKED_CALL (executor/activation.h)
// saved on the running task's stack of saved cells: its values go back into
// r's cells without releasing what the cells held (for the failure report's
// walk, whose run is ending).
void unstack_activation(symtab_ptr r);
void do_exec(object *code);
