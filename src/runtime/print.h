// The printer: `print`, `?`, and the displays of the trace screen and the
// error report, in the language's brace notation ({1,2.5,{97,98}}).
#pragma once

#include <cmath>
#include <cstdio>
#include <vector>

#include "values/cp866.h"
#include "values/object.h"
#include "values/text_world.h"

// A double as it is printed: a NaN shows as "nan" whatever its sign bit,
// which the same program's operations set differently from build to build
// (folded by the C++ compiler, or computed by the processor).
inline double printable_double(double d) { return std::isnan(d) ? std::fabs(d) : d; }

// One printing in progress, set up by each top-level call (StdPrint, Print):
// each has its own, so a printing may start while another is under way.
struct print_state {
    // One open sequence of the walk. Nesting is kept on the heap, not the C
    // stack, so a sequence nested a million deep prints without overflowing it.
    struct open_sequence {
        const s1 *seq;
        int next;     // element to print next
        bool broken;  // one element a line
    };

    FILE *file = nullptr;  // destination; null means the screen
    int lines = 0;         // lines still allowed; 0 stops all printing
    int width = 0;         // a line is broken before it grows past this column
    int chars = 0;         // characters on the current line; -1 once stopped
    int start = 0;         // base indentation
    int level = 0;         // nesting depth
    int pretty = 0;        // 1: indented form, one element a line where nested
    int show_ascii = 0;    // 1: show the character after a printable integer
    std::vector<open_sequence> walk;
};

// `print(file, x)` (pretty 0) and `? x` (file 1, pretty 1).
void StdPrint(object file, object x, int pretty);
// The trace screen's and the error report's printer: at most `lines` lines of
// at most `width` columns, the first starting at column `start`; "..." marks
// where the budget ran out. stream null means the screen. True when the
// budget ran out (or the reader quit at a pause) before x was shown whole.
bool Print(FILE *stream, object x, int lines, int width, int start, int pretty);

void rPrint(print_state &p, object x);
void cut_line(print_state &p, int n);
void indent(print_state &p);
void the_end(print_state &p);
// Shows character c after an integer; returns the columns it used.
int show_ascii_char(FILE *stream, int c);

// An integer that reports show with its character beside it: a printable
// ASCII code, and in a UTF-8 program a Cyrillic letter too (and, in its
// report files, a character CP866 lacks: see print_atom).
inline bool shows_as_character(long v) {
    return (v >= 32 && v <= 126) || (in_utf8_world() && cp866::is_letter((int)v) && v <= 0xFF);
}
