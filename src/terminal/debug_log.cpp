// "debug.log": the terminal layer's record of impossible states.
#include "terminal/debug_log.h"

#include <cstdio>
#include <cstdlib>

namespace {

FILE *debug_log = nullptr;

void debug_write(const char *text) {
    if (!debug_log) {
        debug_log = fopen("debug.log", "w");
        if (!debug_log) {
            fputs("Couldn't open debug.log\n", stderr);
            exit(1);
        }
    }
    fputs(text, debug_log);
    fputs("\n", debug_log);
    fflush(debug_log);  // the log must survive a crash that follows
}

}  // namespace

void debug_msg(const char *text) { debug_write(text); }

void debug_int(int i) {
    char buf[24];
    snprintf(buf, sizeof buf, "%d", i);
    debug_write(buf);
}

void debug_dbl(double v) {
    char buf[40];
    snprintf(buf, sizeof buf, "%g", v);
    debug_write(buf);
}
