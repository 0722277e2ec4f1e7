// Compile-time errors (the first one ends the compilation) and warnings
// (collected without duplicates, shown at the end of the run).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "values/failure.h"  // PRINTF_LIKE

extern int Errors;

// No error and no warning yet: at the start of a compilation.
void StartCompileErrors();

// Inside ParseProgram a compile error, once reported, unwinds to it as this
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

// The language server's mode: the error and the warnings are kept in
// Diagnostics, nothing is written anywhere and nothing waits; a compile
// error unwinds (compile inside ParseProgram only).
extern bool QuietMode;
struct compile_diagnostic {
    bool error;           // else a warning
    std::string message;  // the system's text, several lines joined into one
    int file_no;          // 0 when no file was open yet
    int line;             // within the file, from 1
    int column;           // 1-based byte of the scanner's line, as --check shows it
};
extern std::vector<compile_diagnostic> Diagnostics;

// The interactive prompt's mode: a compile error is not shown and writes no
// report file; its message and caret line, as the screen would show them,
// are kept in HeldError for the prompt to show or drop, and HeldAtEnd tells
// that it stands at the end of the typed input (so more lines may complete
// it). The error unwinds.
extern bool HoldErrors;
extern std::string HeldError;
extern bool HeldAtEnd;

// Asked between source lines; true abandons the compilation (it unwinds like
// an error, with Abandoned set), for a caller that no longer wants it.
extern bool (*ShouldAbandon)();
extern bool Abandoned;
[[noreturn]] void Abandon();
}  // namespace fe

// Each formats its message like printf: pass outside text through "%s".
[[noreturn]] void CompileErr(const char *fmt, ...) PRINTF_LIKE(1, 2);
void Warning(const char *fmt, ...) PRINTF_LIKE(1, 2);
[[noreturn]] void InternalErr(const char *fmt, ...) PRINTF_LIKE(1, 2);
void ShowErr(FILE *f);
// A name as a message quotes it: cut to its first 80 characters and marked
// "..." when it is longer.
std::string ShownName(const std::string &name);
int ShowWarnings(FILE *f);  // null f: the screen, paged
