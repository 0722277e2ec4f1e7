// The printer: `print`, `?`, and the displays of the trace screen and the
// error report, in the language's brace notation ({1,2.5,{97,98}}).
#pragma once

#include <cstdio>

#include "values/object.h"

// Printer state, set up by each top-level call (StdPrint, Print). The printer
// is not re-entrant: nothing that runs while it prints may print.
extern FILE *print_file;  // destination; null means the screen
extern int print_lines;   // lines still allowed; 0 stops all printing
extern int print_width;   // a line is broken before it grows past this column
extern int print_chars;   // characters on the current line; -1 once stopped
extern int print_start;   // base indentation
extern int print_level;   // nesting depth
extern int print_pretty;  // 1: indented form, one element a line where nested
extern int show_ascii;    // 1: show the character after a printable integer

// `print(file, x)` (pretty 0) and `? x` (file 1, pretty 1).
void StdPrint(object file, object x, int pretty);
// The trace screen's and the error report's printer: at most `lines` lines of
// at most `width` columns, the first starting at column `start`; "..." marks
// where the budget ran out. stream null means the screen.
void Print(FILE *stream, object x, int lines, int width, int start, int pretty);

void rPrint(object x);
void cut_line(int n);
void indent();
void the_end();
// Shows character c after an integer; returns the columns it used.
int show_ascii_char(FILE *stream, int c);
