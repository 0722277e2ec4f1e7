// The dispatch mechanism, hidden behind three macros so that the handler
// bodies are the same in the threaded build and in the plain-switch build.
//
// Opcode words after load:
//   threaded (default): the signed distance, in bytes, from the handler of
//     OP_LESS to the opcode's handler label; a handler ends with
//     `goto *(vm_base + *pc)`, one add and one indirect jump. The distance
//     keeps the IL word 32 bits on a 64-bit machine.
//   switch (OSTRUNE_SWITCH_DISPATCH): the opcode number itself.
// Either way `opcode_word(op)` is the word for opcode op, which is what
// program load and the self-rewriting instructions store. An opcode without
// a handler (handoff/opcodes.h) gets the word of the one shared handler that
// fails with "UNKNOWN IL OPCODE".
#pragma once

#include <cstdint>

// Entry op - 1 for opcode op; set by the dispatcher's first entry.
extern const int32_t *jumptab;
inline int32_t opcode_word(int op) { return jumptab[op - 1]; }

#if OSTRUNE_SWITCH_DISPATCH
#define VM_DISPATCH() vm_dispatch: switch (*pc)
#define VM_CASE(op) case op:
#define VM_NO_HANDLER() default:
#define VM_NEXT() goto vm_dispatch
#else
#define VM_DISPATCH() goto *(vm_base + *pc);
#define VM_CASE(op) vm_##op:
#define VM_NO_HANDLER() vm_no_handler:
#define VM_NEXT() goto *(vm_base + *pc)
#endif
