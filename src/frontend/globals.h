// The front end's process-wide state: the program's source-file names, the
// install directory, the platform constants and the compile options that
// `with`/`without` change.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Names of the program's source files by file number. Entry 0 is an unused
// empty string so that file_name[i] is file i; the main file is 1 and
// file_name.size() - 1 is the number of files (see file_count()).
extern std::vector<std::string> file_name;
inline int file_count() { return file_name.empty() ? 0 : (int)file_name.size() - 1; }

extern std::string file_name_entered;  // main-file name as typed at the prompt, else ""
extern std::string main_path;          // directory of file 1, ending with '/'
extern std::string qxdir;              // install directory for the include search

constexpr const char *INTERPRETER_VERSION = "3.2.00.ru";
constexpr int ELINUX = 1;
constexpr int EWINDOWS = 0;
constexpr int EDOS = 0;
constexpr const char *version_name = "Linux";
constexpr char SLASH = '/';
constexpr const char *SLASH_CHARS = "/";
constexpr char PATH_SEPARATOR = ':';

// Compile options (all 0/1), reset by InitGlobals before parsing.
extern int OpTrace;
extern int OpProfileStatement;
extern int OpProfileTime;
extern int OpTypeCheck;
extern int OpWarning;
// Some line was compiled `with profile` / `with profile_time`: set as the
// compilation goes, reset by InitGlobals; they reach the executor in the
// settings block.
extern int AnyStatementProfile;
extern int AnyTimeProfile;

// The compilation's warnings, each "Warning: %s\n", without duplicates:
// compile_errors.cpp appends; the hand-off passes them to the executor in the
// settings block.
extern std::vector<std::string> warning_list;

void InitGlobals();
