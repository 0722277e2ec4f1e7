// The front end's phases in order, for every caller that compiles.
#include "frontend/front_end.h"

#include "frontend/backend.h"
#include "frontend/compile_errors.h"
#include "frontend/globals.h"
#include "frontend/source_reader.h"

bool ParseProgram(FILE *main_file) {
    StartCompileErrors();
    InitGlobals();
    StartSource(main_file);  // before the vocabulary: its entries belong to file 1
    InitSymTab();
    InitEmit();
    InitParser();
    InitLex();
    CompileErrorsUnwind unwind;
    try {
        read_line();
        parser();
    } catch (const compile_error_reported &) {
        return false;
    }
    return true;
}

std::optional<handoff_blocks> CompileProgram(FILE *main_file) {
    if (!ParseProgram(main_file)) return std::nullopt;
    return WriteBackEndBlocks();
}
