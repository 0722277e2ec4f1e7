// The interactive prompt's compilations: the program grows by one input at
// a time, each compiled as an addition to what is loaded already (new
// top-level code that runs once; its routines, variables and includes stay).
// A compile error takes the input back whole.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "handoff/handoff.h"

enum class input_outcome {
    COMPILED,    // `addition` holds it
    INCOMPLETE,  // the error stands at the end of the input: more lines may complete it
    FAILED,      // `error` holds the message and caret line
};

struct compiled_input {
    input_outcome outcome = input_outcome::FAILED;
    std::string error;                  // as the screen shows it, CP866
    std::vector<std::string> warnings;  // raised by this input, each "Warning: ...\n"
    handoff_addition addition{};
};

// Starts the front end for the prompt and compiles the main file (file 1,
// named by file_name[1]; it settles the program's world) as the first input.
compiled_input StartInteractive(FILE *main_file);
// Compiles text typed at the prompt (bytes in the terminal's character set,
// UTF-8 when `utf8`) as more of file 1: as statements and declarations, or,
// with `as_expression`, as one expression whose value `?` shows.
compiled_input CompileTyped(const std::string &bytes, bool as_expression, bool utf8);

// A typed input that failed still took its lines: the next input's line
// numbers follow them.
void PassOverTyped(const std::string &bytes);
