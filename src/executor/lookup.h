// Run-time symbol lookup: from an instruction address to its routine and
// source line, from a name to a symbol, and the routine-id table.
#pragma once

#include "handoff/handoff.h"

extern symtab_ptr *e_routine;  // routine records that have an id; an id indexes it
extern int e_routine_next;     // used entries
extern int e_routine_size;     // capacity

// The routine whose code holds pc, or null.
symtab_ptr Locate(const object *pc);
// The global line number of the statement at pc inside routine r, or 0.
int FindLine(const object *pc, symtab_ptr r);
// A symbol by name, as seen from file file_no inside routine (or the routine
// holding pc, when pc is given); only records 1..limit are considered.
symtab_ptr RTLookup(const char *name, int file_no, const object *pc, symtab_ptr routine, int limit);
// The routine_id built-in: an id, or -1. Only records 1..visible (those
// defined before the call was compiled) can be found.
object RoutineId(symtab_ptr routine, object name, int file_no, int visible);
// machine_func(80, id): what the routine id names, {kind, parameter count}
// with kind 1 procedure, 2 function, 3 type; -1 when it names no routine.
object RoutineShape(object id);
