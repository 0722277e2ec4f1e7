// The front end's process-wide state and the reset of the compile options.
#include "frontend/globals.h"

std::vector<std::string> file_name(1);
std::string file_name_entered;
std::string main_path;
std::string qxdir;
std::vector<std::string> warning_list;

int OpTrace = 0;
int OpProfileStatement = 0;
int OpProfileTime = 0;
int OpTypeCheck = 1;
int OpWarning = 1;
int AnyStatementProfile = 0;
int AnyTimeProfile = 0;

void InitGlobals() {
    OpTrace = 0;
    OpProfileStatement = 0;
    OpProfileTime = 0;
    AnyStatementProfile = 0;
    AnyTimeProfile = 0;
    OpTypeCheck = 1;
    OpWarning = 1;
}
