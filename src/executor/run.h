// The start of a loaded program.
#pragma once

#include "handoff/handoff.h"
#include "values/object.h"

// The diagnostics' part of program load (the trace screen starts afresh),
// wired by driver/hooks.cpp so that the executor does not depend on them;
// null when they are not linked.
extern void (*load_diagnostics)();

object start_backend(object x);
void be_init();
void InitExecute();
void Execute(object *code);
