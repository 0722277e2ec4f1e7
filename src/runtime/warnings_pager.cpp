// The warnings pager.
#include "runtime/warnings_pager.h"

#include <cstdio>

#include "terminal/screen.h"

void list_warnings(int count, const char *(*warning)(int), const char *pause) {
    for (int i = 0; i < count; i++) {
        if (const char *w = warning(i)) screen_output(stderr, w);
        if (pause && (i + 1) % 20 == 0) {
            screen_output(stderr, pause);
            flush_screen();
            fflush(stdout);
            // The program may have left the keyboard in single-key mode,
            // where a read does not wait.
            if (in_from_keyb) {
                clearerr(stdin);
                echo_wait();
            }
            if (getc(stdin) == 'q') break;
        }
    }
}
