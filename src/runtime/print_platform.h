// What the printers need from the terminal and the file table, gathered in
// one place.
#pragma once

#include <cstdint>
#include <cstdio>

#include "runtime/files.h"
#include "runtime/os_services.h"
#include "terminal/screen.h"
#include "values/object.h"

namespace print_platform {

// The stream reaches the terminal rather than a file.
inline bool is_screen(FILE *f) {
    return f == nullptr || (f == stdout && out_to_screen) || (f == stderr && err_to_screen);
}

// Characters after integers are shown in colour: colour tracing is on and
// the configuration is not monochrome.
inline bool colour_screen() {
    bool monochrome = config.monitor == 1 || config.monitor == 2 || config.mode == 7 || config.numcolors < 16;
    return color_trace && !monochrome;
}

// Writes v in decimal with a terminating NUL; returns the digits' count.
// The printers' hot path: cheaper than the C library's formatting.
inline int decimal_text(char *buf, int32_t v) {
    char digits[12];
    int n = 0;
    uint32_t u = v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
    do {
        digits[n++] = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    int len = 0;
    if (v < 0) buf[len++] = '-';
    while (n) buf[len++] = digits[--n];
    buf[len] = 0;
    return len;
}

}  // namespace print_platform
