// Compile-time errors (the first one ends the compilation) and warnings
// (collected without duplicates, shown at the end of the run).
#pragma once

#include <cstdio>

#include "values/failure.h"  // PRINTF_LIKE

extern int Errors;

// No error and no warning yet: at the start of a compilation.
void StartCompileErrors();

// Inside CompileProgram a compile error, once reported, unwinds to it as this
// exception; elsewhere it ends the run at once.
struct compile_error_reported {};

// While one lives, compile errors unwind instead of ending the run.
class CompileErrorsUnwind {
public:
    CompileErrorsUnwind();
    ~CompileErrorsUnwind();
    CompileErrorsUnwind(const CompileErrorsUnwind &) = delete;
    CompileErrorsUnwind &operator=(const CompileErrorsUnwind &) = delete;

private:
    bool was_unwinding_;
};

// The front end's end of run: the warnings (paged on the screen), a wait for
// Enter after any warning or error, then the executor's user clean-up.
[[noreturn]] void FrontEndCleanup(int status);

namespace fe {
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
