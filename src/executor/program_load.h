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
// Converts records first..last (their code too) in place.
void load_records(int first, int last);
// Takes the line and settings blocks of program_blocks and the settings in them.
void load_settings();
void code_set_pointers(object *code);
// Told of each routine's code once converted and fused (the interactive
// prompt learns where a run can be stopped); null when nobody asks.
struct converted_code;
extern void (*code_converted)(const converted_code &code);
