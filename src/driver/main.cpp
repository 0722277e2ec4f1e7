// Process entry: the interpreter's own options, the run-time services, the
// argument vector, then the front end's driver, which never returns.
#include <unistd.h>

#include "driver/driver.h"
#include "driver/options.h"
#include "frontend/globals.h"
#include "lsp/language_server.h"

int main(int argc, char **argv) {
    TakeOptions(argc, argv);
    if (RunMode == run_mode::lsp) {
        // Only the compiler: the screen, files and tasks of a run stay down.
        SetInstallDirectory();
        RunLanguageServer();
    }
    Argc = argc;
    Argv = argv;
    qx_startup(1000000, sysconf(_SC_CLK_TCK));
    shift_args(argc, argv);
    file_name.assign(1, std::string());
    file_name_entered.clear();
    fe_run();
}
