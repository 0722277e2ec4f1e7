// Start-up and the front end's driver: from the process entry to the
// hand-off that starts the executor.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "executor/exec_builtins.h"
#include "values/object.h"

// The front end's view of the command line (fe_run fills it from
// Command_Line; ProcessOptions reads and, after the prompt, replaces it).
extern std::vector<std::string> fe_args;

// Wires every hook (hooks.h), then brings the run-time services up:
// terminal, screen, allocator, random generator, file table, report-file
// name, the initial task.
void qx_startup(long clocks_per_second, long clock_ticks);
// Argc/Argv become {argv[0], argv[0], argv[1], ...}.
void shift_args(int argc, char **argv);
// Standard input, remembered at start-up as the keyboard.
extern FILE *keyboard_stream;
// qxdir from QXDIR, else ~/ostrune.
void SetInstallDirectory();
// The driver: chooses and opens the main file, compiles, hands over; never returns.
[[noreturn]] void fe_run();
// The interactive prompt (ostrune -i [FILE]): after the front end's start
// (fe_run's), it runs FILE when named, then reads, compiles and runs one
// input at a time until Ctrl-D or abort; never returns.
[[noreturn]] void RunPrompt();
// The name of the main file of a prompt started without one.
constexpr const char *PROMPT_FILE_NAME = "<prompt>";
// Chooses and opens the main file (prompting when none was named); the open
// stream, or null when no candidate could be opened. Sets file_name[1].
FILE *ProcessOptions();
// Opens name, searching the PATH directories when the plain name fails and
// has no '/'; a hit along PATH replaces file_name[1]. Null on failure.
// Directories are never opened as source files.
FILE *e_path_open(const std::string &name, const char *mode);
// The directory part of name, with its final '/'; "./" when there is none.
std::string full_path(std::string_view name);
