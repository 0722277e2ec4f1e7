// The front end: from the main file to the symbol table, code lists and
// line list that the hand-off turns into the executor's blocks.
#pragma once

#include <cstdio>
#include <optional>

#include "handoff/handoff.h"

// Compiles the program whose main file is open as main_file (file 1: its
// name is file_name[1], the list's last entry): every part of the front end
// starts afresh, then the whole program is read and parsed. False after a
// compile error, which has been reported on the screen and in "ex.err" but
// has not ended the run. The front end's tables stay, for --check, --il and
// the tests.
bool ParseProgram(FILE *main_file);
// ParseProgram, then the hand-off: the compiled program as the blocks the
// executor loads (the front end's tables released), or nothing after a
// compile error.
std::optional<handoff_blocks> CompileProgram(FILE *main_file);

// The phases, in the order ParseProgram runs them.
void InitSymTab();   // keywords and built-ins into the symbol table
void InitEmit();
void InitParser();
void InitLex();
void read_line();    // the first source line
void parser();       // the whole program
