// The start of a loaded program.
#pragma once

#include "executor/program.h"
#include "handoff/handoff.h"
#include "values/object.h"

// The diagnostics' part of the start of a run (the trace screen starts afresh),
// wired by driver/hooks.cpp so that the executor does not depend on them;
// null when they are not linked.
extern void (*load_diagnostics)();

// Starts the executor (signals, trace, stack, tasks) and runs the program's
// top-level code, which ends the run.
void RunProgram(const loaded_program &program);
// Machine service 65: LoadProgram, then RunProgram, on the blocks given as
// a sequence of four region offsets (frontend/backend.h).
object start_backend(object x);
void be_init();
void InitExecute();
void Execute(object *code);
