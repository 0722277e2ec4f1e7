// The execution-count profile "ex.pro".
//
// A profiled line's packed text is preceded by its 32-bit count, which the
// start-of-line instruction increments while ProfileOn is set. Lines
// compiled without profiling have no count and are left out; the end-of-file
// line of a profiled included file shows as a marker line.
#include "diagnostics/profiler.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "executor/program.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"

namespace {

constexpr unsigned char END_OF_FILE_CHAR = 26;

}  // namespace

void ProfileCommand() {
    FILE *f = open_report_file("ex.pro");
    if (!f) {
        screen_output(stderr, "can't open ex.pro\n");
        return;
    }
    screen_output(stderr, "\nWriting profile results to ex.pro ...\n");
    fputs("-- Execution-count profile.\n"
          "-- Left margin shows the exact number of times that\n"
          "-- the statement(s) on that line were executed.\n\n",
          f);
    // The last global line is the main file's end-of-file line: not shown.
    int lines = exec_slist ? *(const int32_t *)exec_slist : 0;
    for (int g = 1; g < lines; g++) {
        const line_record &lr = exec_slist[g];
        if (!(lr.options & LINE_PROFILED)) continue;
        const char *src = (const char *)from_offset(lr.src);
        if (!src) continue;
        const char *text = src + 4;
        if ((unsigned char)text[0] == END_OF_FILE_CHAR) {
            fputs("       |\x11\n", f);
            continue;
        }
        int32_t count;
        memcpy(&count, src, sizeof count);
        if (count)
            fprintf(f, "%6ld |", (long)count);
        else
            fputs("       |", f);
        fputs(text, f);
        fputs("\n", f);
    }
    fputs("\n", f);
    fclose(f);
}
