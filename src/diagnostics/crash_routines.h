// The program's own crash routines: registered by machine_proc(66, id) and
// run once, newest first, when the run fails. Also the crash message (37)
// and the report file name (57).
#pragma once

#include "values/object.h"

extern int *crash_list;      // routine ids in order of registration
extern int crash_routines;   // how many are registered
extern int crash_call_back;  // set while a crash routine runs as a call-back

// Runs the registered crash routines (at most once per run) with the
// argument 0, from the last registered to the first, until one returns a
// non-zero atom or a sequence. A failure inside them reports to "ex_crash.err".
void call_crash_routines();

// machine_proc(37, text): the text shown instead of the usual screen report;
// an atom or an empty sequence removes it. Result 1.
object CrashMessage(object text);
// machine_proc(57, name): the file the report is written to. Result 1.
object CrashFile(object name);
// machine_proc(66, routine_id): registers a crash routine. Result 1.
object CrashRoutine(object routine_id);
