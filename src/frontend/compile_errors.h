// Compile-time errors (the first one ends the run) and warnings (collected
// without duplicates, shown at the end of the run).
#pragma once

#include <cstdio>

#include "executor/fatal.h"  // PRINTF_LIKE

extern int Errors;
namespace fe {
extern const char *TempErrName;  // "ex.err"
extern FILE *TempErrFile;
void OpenErrFile();
[[noreturn]] void Cleanup(int status);

// --check: the error and the warnings are reported one a line as
// "file:line:column: error|warning: text", the form editors read, and no
// report file is written.
extern bool CheckMode;
// Cleared for the compile-only modes: their end of run waits for no Enter.
extern bool WaitAtEnd;
// Ends a --check run that compiled: the warnings, then exit status 0.
[[noreturn]] void CheckFinish();
}  // namespace fe

// Each formats its message like printf: pass outside text through "%s".
[[noreturn]] void CompileErr(const char *fmt, ...) PRINTF_LIKE(1, 2);
void Warning(const char *fmt, ...) PRINTF_LIKE(1, 2);
[[noreturn]] void InternalErr(const char *fmt, ...) PRINTF_LIKE(1, 2);
void ShowErr(FILE *f);
int ShowWarnings(FILE *f);  // null f: the screen, paged
