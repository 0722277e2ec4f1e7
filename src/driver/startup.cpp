// Start-up of the run-time services, the argument vector and `command_line`.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "diagnostics/error_report.h"
#include "driver/driver.h"
#include "driver/hooks.h"
#include "executor/fatal.h"
#include "executor/tasks.h"
#include "frontend/globals.h"
#include "runtime/files.h"
#include "runtime/os_services.h"
#include "runtime/random.h"
#include "terminal/screen.h"

namespace {

std::vector<char *> shifted_argv;

// A standard descriptor the parent left closed would be handed to the first
// file opened (the main file, "ex.err"), and output meant for the screen
// would land in it: hold each such number with /dev/null instead.
void keep_standard_descriptors_taken() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int held = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (held >= 0 && held != fd) close(held);  // a lower number was free after all
    }
}

}  // namespace

FILE *keyboard_stream = stdin;

void qx_startup(long clocks_per_second, long clock_ticks) {
    WireHooks();
    keep_standard_descriptors_taken();
    clocks_per_sec = clocks_per_second;
    clk_tck = clock_ticks;
    InitInOut();  // may put converting streams in place of the standard ones
    keyboard_stream = stdin;
    InitGraphics();
    InitEMalloc();
    setran();
    InitFiles();
    TempErrName = "ex.err";
    InitTask();
}

void shift_args(int argc, char **argv) {
    shifted_argv.assign((size_t)argc + 2, nullptr);
    shifted_argv[0] = argv[0];
    shifted_argv[1] = argv[0];
    for (int i = 1; i < argc; i++) shifted_argv[(size_t)i + 1] = argv[i];
    Argc = argc + 1;
    Argv = shifted_argv.data();
}
