// The driver's process-wide state and the reset of the compile options.
#include "driver/globals.h"

int Argc = 0;
char **Argv = nullptr;
std::vector<std::string> file_name(1);
std::string file_name_entered;
std::string main_path;
std::string qxdir;
FILE *src_file = nullptr;

// Shared with the executor's program load, which sets them from the hand-off.
long clocks_per_sec = 1000000;
long clk_tck = 100;
int AnyStatementProfile = 0;
int AnyTimeProfile = 0;

int OpTrace = 0;
int OpProfileStatement = 0;
int OpProfileTime = 0;
int OpTypeCheck = 1;
int OpWarning = 1;

void InitGlobals() {
    OpTrace = 0;
    OpProfileStatement = 0;
    OpProfileTime = 0;
    AnyStatementProfile = 0;
    AnyTimeProfile = 0;
    OpTypeCheck = 1;
    OpWarning = 1;
}
