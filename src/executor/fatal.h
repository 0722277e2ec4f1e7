// The one entry for every failure of a running program or of the run-time
// library, the fixed-message failures, and the end of every run.
#pragma once

#include <cstdio>

#include "values/failure.h"
#include "values/object.h"

extern const char *TempErrName;  // "ex.err", or as set by the crash-file service
extern FILE *TempErrFile;
extern const char *crash_msg;    // replaces the screen output of a failure when set
extern const char *last_traced_line;
extern int Executing;            // 1 while the executor dispatches
extern int gameover;             // the run has ended: a call-back from an exit handler finds no program
extern int TempErrDiscarded;     // the report file could not be created: TempErrFile discards the report
extern int crash_count;          // times the crash routines were started (0 or 1)

// The handlers of values/failure.h (wired by driver/hooks.cpp): every
// failure (FailRun) and every end (EndRun) of a run comes here.
[[noreturn]] void FailRun(const char *message);
[[noreturn]] void EndRun(int status);

// RTFatal (values/failure.h) ends here: while Executing, the installed
// report writer takes over; otherwise the message goes to standard error and
// the report file, the crash routines run and the run ends with status 1.

// Fail a type check on the variable whose record is the operand at pc (an
// S word: the region offset of the record), saying so when the type routine
// returned a sequence. Sets tpc to pc.
[[noreturn]] void RTFatalType(object *pc, bool returned_sequence = false);

// The in-execution report writer, the diagnostics' (wired by driver/hooks.cpp,
// so that this layer does not depend on them). var is null for a failure with the message
// msg; for a type-check failure it is the variable's executor symbol record
// and msg opens the failure's text. It must not return.
extern void (*report_runtime_failure)(const char *msg, void *var);
// Crash routines, the diagnostics'.
extern void (*run_crash_routines)();
// Profile writer, called from every Cleanup: it writes only when the loaded
// program has lines compiled with profiling.
extern void (*write_profile)();

// Creates TempErrName into TempErrFile. When that fails it says so (for a
// non-empty name) and TempErrFile discards what it is given, so that the
// report still reaches the screen.
void OpenErrFile();
// Closes TempErrFile: 0 when the report is in the file, -1 when it was
// discarded (OpenErrFile has said so), otherwise the error that lost some
// of it (say_report_unwritten tells the user).
int CloseErrFile();
// Cleanup (values/failure.h) ends here: lost output reported, warnings
// (paged), profile, terminal restored, exit(status).
[[noreturn]] void UserCleanup(int status);
// The interactive prompt goes on after a failure: the next one is reported
// as the first.
void ForgetFailure();
// SIGINT: ends the run when breaks are allowed, else counts and goes on.
void INT_Handler(int sig);
// Installs INT_Handler for the interrupt signal (the start of a run does too).
void InstallInterruptHandler();

// The failures with a fixed message, for every place that reports them.
[[noreturn]] COLD void atom_condition();
[[noreturn]] COLD void SubsNotAtom();
[[noreturn]] COLD void SubsAtomAss();
[[noreturn]] COLD void SubsAtomRead();
[[noreturn]] COLD void LengthOfAtom();
[[noreturn]] COLD void NoValue(const char *var_name);
[[noreturn]] COLD void RangeReading(object index, int length);
[[noreturn]] COLD void BadSubscript(object index, int length);
[[noreturn]] COLD void LocateFail();
[[noreturn]] COLD void InvalidRoutineId();
