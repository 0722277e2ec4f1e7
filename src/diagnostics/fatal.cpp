// Failure entry and end of run.
#include "diagnostics/fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// Holds the failure state and hooks shared across the program, and ends the run: RTFatal formats
// its message into TempBuff, prints it to standard error and calls Cleanup, which clears Executing
// and exits.
char TempBuff[TEMP_BUFF_SIZE];
const char *TempErrName = "ex.err";
FILE *TempErrFile = nullptr;
const char *crash_msg = nullptr;
const char *last_traced_line = nullptr;
int Executing = 0;
int allow_break = 1;
int control_c_count = 0;

void (*report_runtime_failure)(const char *msg, void *var) = nullptr;
void (*run_crash_routines)() = nullptr;
void (*write_profile)() = nullptr;
void (*leave_trace_screen)() = nullptr;

void RTFatal(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // A longer message is cut to fit, terminating zero included.
    vsnprintf(TempBuff, TEMP_BUFF_SIZE, fmt, ap);
    va_end(ap);
    fprintf(stderr, "\nFatal run-time error:\n%s\n\n", TempBuff);
    Cleanup(1);
}

void Cleanup(int status) {
    Executing = 0;
    exit(status);
}
