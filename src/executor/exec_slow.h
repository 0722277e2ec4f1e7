// The dispatcher's slow paths (exec_slow.cpp) and the helpers they share with it.
#pragma once

#include <cmath>

#include "executor/activation.h"
#include "executor/call_stack.h"
#include "handoff/handoff.h"
#include "executor/fatal.h"

// Truth of a condition: a sequence is an error, NaN and 0.0 are false.
inline bool is_true(object v) {
    if (IsInt(v)) return v != 0;
    if (IsDouble(v)) {
        double x = DblValue(v);
        return x != 0.0 && x == x;
    }
    atom_condition();
}

// Slow paths (exec_slow.cpp). Each expects tpc to be set by the caller.
int32_t recover_rhs_subscript(object index, s1 *s);
int32_t recover_lhs_subscript(object index, s1 *s);
// A call of a routine whose cells hold an activation: true when that
// activation went onto the task's stack of saved cells (the call's return
// word is then marked STACKED_CALL).
bool call_displaced(symtab_ptr r, const object *arg_words);        // OP_CALL_ROUTINE
bool call_displaced_seq(symtab_ptr r, const object *args);         // call_proc/func
// call_proc/call_func: the routine of an id, after every check of the id and
// of the argument list.
symtab_ptr routine_from_id(object id, object args, bool want_function);
object *for_general(object *pc);                                   // next pc
object *endfor_general(object *pc, bool up);
object integer_of(object v);  // the integer(x) predicate
void trace_startline(int line);

// The trace switches (the ring of traced lines is diagnostics/error_report.h,
// color_trace terminal/screen.h).
extern int start_line;
extern int file_trace;
extern int trace_enabled;  // some code was compiled with tracing
extern int TraceStack;  // call depth (words) of a pending step over a line
constexpr int NO_TRACE_TARGET = 1000000000;  // TraceBeyond when no step is pending
// The interactive trace screen, reached through these entries so that the
// executor does not depend on it. An entry left null does nothing: without
// a screen, traced lines and the display instructions only keep their
// bookkeeping.
struct trace_screen_hooks {
    void (*debug_screen)();  // show the current line and wait for a key
    void (*show_debug)();    // switch to the trace screen
    void (*update_globals)();
    void (*display_var)(symtab_ptr var, int user_requested);
    void (*erase_privates)(symtab_ptr routine);
    void (*erase_symbol)(symtab_ptr var);
};
extern trace_screen_hooks trace_screen;

// Ring of the global line numbers of the last traced lines executed, filled
// by the start-of-line instruction: TraceLineBuff[TraceLineNext] := line,
// TraceLineNext advances and wraps at TraceLineSize, traced_lines := 1.
constexpr int TraceLineSize = 25;
extern int TraceLineBuff[TraceLineSize];
extern int TraceLineNext;
extern int traced_lines;
// Program load: empties the ring.
void InitTraceWindow();
// OP_DISPLAY_VAR, OP_ERASE_PRIVATES, OP_UPDATE_GLOBALS, OP_ERASE_SYMBOL
// while TraceOn is set (operand: the record, or null).
void trace_display(int op, symtab_ptr operand);
void op_trace(object mode);
void op_profile(object on);
[[noreturn]] void op_abort(object code);
