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

// Writes the whole report for a message (var null) or for a failed type
// check of `var` (msg then opens its text), runs the crash routines and ends
// the run.
[[noreturn]] void CleanUpError(const char *msg, symtab_ptr var);
// The location of pc inside routine r: "file:line", or
// "file:line in procedure name() " inside a routine.
void TracePrint(symtab_ptr r, const object *pc);
// The parameters and private variables of r with their current values.
void DumpPrivates(FILE *f, symtab_ptr r);

// The report writer and the profile writer of executor/fatal.h's hooks
// (wired by driver/hooks.cpp).
[[noreturn]] void ReportRuntimeFailure(const char *msg, void *var);
void WriteProfile();
