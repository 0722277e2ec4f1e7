// The interactive trace screen: a status line, a window of traced source
// lines with the current one highlighted, and a grid of variables. It is a
// second screen image beside the program's own; the two are swapped whole.
#pragma once

#include "handoff/handoff.h"
#include "values/object.h"

constexpr int DEBUG_SCREEN = 2;  // current_screen while the trace screen shows

// Layout, computed each time the trace screen is shown.
extern int var_lines;        // rows of the variable grid
extern int vars_per_line;    // cells per row, each 20 columns wide
extern int num_trace_lines;  // rows of the source window (rows 2 .. num_trace_lines + 1)
extern int display_size;     // cells of the grid
// Computes the layout from the screen size (line_max, col_max).
void compute_trace_layout();

constexpr int MAX_VAR_LINES = 7;
constexpr int MAX_VARS_PER_LINE = 6;
constexpr int CELL_WIDTH = 20;

// What a cell last showed.
enum shown_kind : int { SHOWN_REDRAW, SHOWN_NOVALUE, SHOWN_INTEGER, SHOWN_DOUBLE, SHOWN_SEQUENCE };
struct display_cell {
    symtab_ptr sym;  // null: empty cell
    int time_stamp;  // when the cell was last given to a variable
    int kind;        // SHOWN_REDRAW: must be drawn afresh, name included
    int32_t int_value;
    double dbl_value;
};
extern display_cell display_list[MAX_VAR_LINES * MAX_VARS_PER_LINE];
extern int tstamp;

extern int trace_line;      // global line shown as current
extern int highlight_line;  // its row within the window
extern int prev_file_no;    // file named in the status line
extern int first_debug;     // the trace screen has not been shown yet

// Program load: the trace screen starts afresh.
void InitDebug();
// The terminal's hooks (wired by driver/hooks.cpp): before the program's
// own screen output, and at the end of the run.
void LeaveTraceScreen();
void EndTraceScreen();

void ShowDebug();
void MainScreen();
void DebugScreen();
void Refresh(int line, bool full);
void DisplayLine(int line, bool current);
void DisplayVar(symtab_ptr s, int user_request);
void UpdateGlobals();
void EraseSymbol(symtab_ptr s);
void ErasePrivates(symtab_ptr r);
bool ValidPrivate(symtab_ptr s, symtab_ptr r);
bool PrivateName(const char *name, symtab_ptr r);

// Source colouring.
void init_class();
void DisplayColorLine(const char *text, int string_color);
// The colour of each byte of text (at most 199 bytes) as DisplayColorLine
// shows it, before the terminal's mapping of colours; returns the count.
int color_line_classes(const char *text, int string_color, unsigned char *colors, int size);
