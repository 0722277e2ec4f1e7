// Program load: the hand-off blocks become executor records and threaded code.
#pragma once

#include <cstdint>

#include "executor/program.h"
#include "handoff/handoff.h"

// Loads the hand-off blocks (which become the program's state) and returns
// the loaded program; fails when it has no top-level code. The dispatcher's
// opcode words (dispatch.h) must be in place.
loaded_program LoadProgram(const handoff_blocks &blocks);

void fe_set_pointers();
void symtab_set_pointers();
void code_set_pointers(object *code);
