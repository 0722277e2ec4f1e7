// The failure entry's seam: formatting, then the installed handler.
#include "values/failure.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "values/object.h"

char TempBuff[TEMP_BUFF_SIZE];

namespace {

[[noreturn]] void fail_plainly(const char *message) {
    fprintf(stderr, "\nFatal run-time error:\n%s\n\n", message);
    exit(1);
}

[[noreturn]] void end_plainly(int status) {
    fflush(nullptr);
    exit(status);
}

}  // namespace

void (*fatal_handler)(const char *message) = fail_plainly;
void (*cleanup_handler)(int status) = end_plainly;

void Cleanup(int status) {
    cleanup_handler(status);
    end_plainly(status);  // the handler ends the run; this is only a guard
}

void RTFatal(const char *fmt, ...) {
    // Callers often build the message in TempBuff itself and pass it (or
    // pass it as an argument): format apart, then copy.
    char message[TEMP_BUFF_SIZE];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(message, TEMP_BUFF_SIZE, fmt, ap);
    va_end(ap);
    memcpy(TempBuff, message, TEMP_BUFF_SIZE);
    fatal_handler(TempBuff);
    fail_plainly(TempBuff);  // the handler ends the run; this is only a guard
}

void IntegerExpected(const char *name) { RTFatal("%s: an integer was expected, not a sequence", name); }

#ifdef OSTRUNE_CHECKED
void check_failed(const char *test, const char *file, int line) {
    fprintf(stderr, "\ninternal check failed: %s (%s:%d)\n", test, file, line);
    abort();
}
#endif
