// The one entry for every failure of a running program or of the run-time
// library, the fixed-message failures, and the end of every run.
#pragma once

#include <cstdio>

#include "values/object.h"

#define PRINTF_LIKE(f, a) __attribute__((format(printf, f, a)))

// Messages are formatted into this buffer by every failure path.
constexpr int TEMP_BUFF_SIZE = 1040;
extern char TempBuff[TEMP_BUFF_SIZE];

extern const char *TempErrName;  // "ex.err", or as set by the crash-file service
extern FILE *TempErrFile;
extern const char *crash_msg;    // replaces the screen output of a failure when set
extern const char *last_traced_line;
extern int Executing;            // 1 while the executor dispatches
extern int allow_break;
extern int control_c_count;

// Fail with a message (printf-formatted into TempBuff); never returns.
[[noreturn]] void RTFatal(const char *fmt, ...) PRINTF_LIKE(1, 2);
// Fail a type check on the variable whose record is the operand at pc.
[[noreturn]] void RTFatalType(object *pc);

// The in-execution report writer; installed by the executor's diagnostics so
// that this layer does not depend on them. msg is null for a type-check
// failure of `var` (an executor symbol record).
extern void (*report_runtime_failure)(const char *msg, void *var);
// Crash routines; installed by the executor.
extern void (*run_crash_routines)();
// Profile writer, called from Cleanup when profiling was compiled in.
extern void (*write_profile)();
// Switches back from the trace screen, when one is showing.
extern void (*leave_trace_screen)();

void OpenErrFile();
[[noreturn]] void Cleanup(int status);
[[noreturn]] void UserCleanup(int status);
void INT_Handler(int sig);

[[noreturn]] void atom_condition();
[[noreturn]] void SubsNotAtom();
[[noreturn]] void SubsAtomAss();
[[noreturn]] void NoValue(const char *var_name);
[[noreturn]] void RangeReading(object index, int length);
[[noreturn]] void BadSubscript(object index, int length);
[[noreturn]] void LocateFail();

void debug_msg(const char *text);
void debug_int(int i);
void debug_dbl(double d);
