// The dispatch mechanism, hidden behind three macros so that the handler
// bodies are the same in the threaded build and in the plain-switch build.
//
// Opcode words after load:
//   threaded (default): the signed distance, in bytes, from the handler of
//     OP_LESS to the opcode's handler label; a handler ends with
//     `goto *(vm_base + *pc)`, one add and one indirect jump. The distance
//     keeps the IL word 32 bits on a 64-bit machine.
//   switch (OSTRUNE_SWITCH_DISPATCH): the opcode number itself.
// Either way `jumptab[op - 1]` is the word for opcode op, which is what
// program load and the self-rewriting instructions store.
#pragma once

#include <cstdint>

extern const int32_t *jumptab;

#if OSTRUNE_SWITCH_DISPATCH
#define VM_DISPATCH() vm_dispatch: switch (*pc)
#define VM_CASE(op) case op:
#define VM_NEXT() goto vm_dispatch
#else
#define VM_DISPATCH() goto *(vm_base + *pc);
#define VM_CASE(op) vm_##op:
#define VM_NEXT() goto *(vm_base + *pc)
#endif
