// The report of a failure during execution ("ex.err"): where it happened,
// the message, the call chain of every task with the values of each
// activation, the file-level variables, the last traced lines and the
// compilation's warnings.
#pragma once

#include <cstdio>

#include "handoff/handoff.h"

// Report lines go to standard error too while this is set (it is cleared
// when a crash message replaces the screen output, and for other tasks).
extern int screen_err_out;

// Opens a type-check failure's text: "\ntype_check failure, ", or the form
// that says the type routine returned a sequence. The executor defines and
// sets it, and the trace ring below.
extern const char *type_error_msg;
extern const char *const TYPE_ERROR_PLAIN;
extern const char *const TYPE_ERROR_SEQUENCE;

// Ring of the global line numbers of the last traced lines executed, filled
// by the start-of-line instruction: TraceLineBuff[TraceLineNext] := line,
// TraceLineNext advances and wraps at TraceLineSize, traced_lines := 1.
constexpr int TraceLineSize = 25;
extern int TraceLineBuff[TraceLineSize];
extern int TraceLineNext;
extern int traced_lines;

// Writes the whole report for a message (var null) or for a failed type
// check of `var` (msg null), runs the crash routines and ends the run.
[[noreturn]] void CleanUpError(const char *msg, symtab_ptr var);
// The location of pc inside routine r: "file:line", or
// "file:line in procedure name() " inside a routine.
void TracePrint(symtab_ptr r, const object *pc);
// The parameters and private variables of r with their current values.
void DumpPrivates(FILE *f, symtab_ptr r);

// Puts the report writer, the crash routines and the profile writer into the
// failure hooks of diagnostics/fatal.h. Called when a program is loaded.
void InstallDiagnostics();
