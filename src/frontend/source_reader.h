// Source text for the scanner, one line at a time: the current line, the
// file and line numbers, include handling, and the source-line list that the
// executor later uses to name, show, trace and profile lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "handoff/handoff.h"  // LINE_ options

// The current line, always ending with '\n'; at end of file the line made of
// byte 26 and '\n'. `bp` is the 1-based position of the next byte to read, so
// that byte is ThisLine[bp - 1].
extern std::string ThisLine;
extern int bp;
constexpr int END_OF_FILE_CHAR = 26;

extern int line_number;      // within the current file, from 1
extern int gline_number;     // every line read from every file, end-of-file lines too
extern int current_file_no;  // index into file_name

// Include state.
extern std::string new_include_name;  // replaced by the path that opened
extern int new_include_space;         // namespace entry of `include ... as`, or 0
extern int start_include;             // include at the end of this line
struct include_record {
    int file_no;
    int line_number;
    FILE *src_file;
    int file_start_sym;
    int OpWarning, OpTrace, OpTypeCheck, OpProfileTime, OpProfileStatement;
};
extern std::vector<include_record> IncludeStk;
constexpr int MAX_INCLUDE_DEPTH = 30;
constexpr int MAX_FILES = 255;  // file numbers are one byte in the line record

// The source-line list. Each record stands for itself and `repeat` further
// lines of the same file with the next line numbers and the same options (and
// no text); logical line k, counting repeats, is global line k.
struct slist_record {
    int32_t src;      // 0, or the code of the packed text (see pack_source)
    int32_t line;
    int32_t file_no;
    int32_t options;  // LINE_ bits
    int32_t repeat;
};
extern std::vector<slist_record> slist;

// Packed text of traced/profiled lines, in 10000-byte chunks. A code c names
// chunk all_source[c / 10000] (0-based) at byte c % 10000; byte 0 of a chunk
// is never used, so 0 means no text.
constexpr int SOURCE_CHUNK = 10000;
extern std::vector<char *> all_source;
extern int current_source_next;

void AppendSourceLine();
int pack_source(std::string_view text);  // empty: no text, code 0
void IncludeScan();
void IncludePush();
int IncludePop();  // 1 back in an including file, 0 the main file ended
FILE *path_open();
std::string get_file_path(std::string_view name);
bool same_name(std::string_view a, std::string_view b);
int NameSpace_declaration(int entry);
