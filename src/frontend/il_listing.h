// The IL of every routine of a compiled program, as text: for tests of the
// emitter and the parser, and for looking at what a program compiles to.
//
// The listing has one block per routine with code, the top level first, then
// the user routines in symbol-table order:
//
//   routine NAME
//   POS OPCODE_NAME OPERAND ...
//   ...
//   lines N N ...
//
// POS is the instruction's 1-based word position. Operands: a variable,
// constant or routine by its name; a temporary as tK (K counts the routine's
// temporaries in order of creation, from 1); a literal by its value (an
// integer, a double with a decimal point, "text" for a string of printable
// bytes, {a,b} for other sequences); 0 for no symbol; a jump as @POS; a
// number as itself. "lines" is the routine's line table.
#pragma once

#include <string>
#include <string_view>

struct il_result {
    int status;            // exit status of the compilation: 0 compiled, 1 compile error
    std::string listing;   // empty after a compile error
    std::string ex_err;    // contents of "ex.err" after a compile error
    std::string warnings;  // the warnings recorded, one "Warning: ...\n" each
};

// The listing of the program ParseProgram compiled last (for --il too).
std::string il_listing();

// Compiles `source` as the main file "prog.ex" of a scratch directory, which
// is the working directory meanwhile.
il_result il_compile(std::string_view source);

// The block of one routine of a listing (from its "routine" line through its
// "lines" line), or "" when it has none.
std::string il_routine(const std::string &listing, std::string_view name);
// The instructions of one routine only, without the heading and line table.
std::string il_code(const std::string &listing, std::string_view name);
