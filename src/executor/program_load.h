// Program load: the hand-off blocks become executor records and threaded code.
#pragma once

#include <cstdint>

#include "executor/program.h"
#include "handoff/handoff.h"

void fe_set_pointers();
void symtab_set_pointers();
void code_set_pointers(object *code);
