// Compile-time errors (the first one ends the run) and warnings (collected
// without duplicates, shown at the end of the run).
#pragma once

#include <cstdio>

#include "diagnostics/fatal.h"  // PRINTF_LIKE

extern int Errors;
namespace fe {
extern const char *TempErrName;  // "ex.err"
extern FILE *TempErrFile;
void OpenErrFile();
[[noreturn]] void Cleanup(int status);
}  // namespace fe

// Each formats its message like printf: pass outside text through "%s".
[[noreturn]] void CompileErr(const char *fmt, ...) PRINTF_LIKE(1, 2);
void Warning(const char *fmt, ...) PRINTF_LIKE(1, 2);
[[noreturn]] void InternalErr(const char *fmt, ...) PRINTF_LIKE(1, 2);
void ShowErr(FILE *f);
int ShowWarnings(FILE *f);  // null f: the screen, paged
