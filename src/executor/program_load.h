// Program load: the hand-off blocks become executor records and threaded code.
#pragma once

#include <cstdint>

#include "executor/program.h"
#include "handoff/handoff.h"

// The diagnostics' part of program load (report writer, crash routines,
// profile writer, trace screen), installed by them at start-up
// (AttachDiagnostics) so that the executor does not depend on them; null
// when they are not linked.
extern void (*load_diagnostics)();


object start_backend(object x);
void fe_set_pointers();
void symtab_set_pointers();
void code_set_pointers(object *code);
void be_init();
void InitExecute();
void Execute(object *code);
