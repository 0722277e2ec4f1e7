// Source text for the scanner, one line at a time: the current line, the
// file and line numbers, include handling, and the source-line list that the
// executor later uses to name, show, trace and profile lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/source_encoding.h"
#include "handoff/handoff.h"  // LINE_ options

constexpr int END_OF_FILE_CHAR = 26;

// The band characters of one file, in the order of their lines, and the
// first one not yet reached by the reader.
struct file_bands {
    std::vector<band_char> chars;
    size_t next = 0;
};

struct include_record {
    int file_no;
    int line_number;
    FILE *src_file;
    int file_start_sym;
    int OpWarning, OpTrace, OpTypeCheck, OpProfileTime, OpProfileStatement;
};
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

// Packed text of traced/profiled lines, in 10000-byte chunks. A code c names
// chunk all_source[c / 10000] (0-based) at byte c % 10000; byte 0 of a chunk
// is never used, so 0 means no text.
constexpr int SOURCE_CHUNK = 10000;

// The source reader's state in one compilation; StartSource starts it afresh.
struct source_state {
    // The current line, always ending with '\n'; at end of file the line made
    // of byte 26 and '\n'. `bp` is the 1-based position of the next byte to
    // read, so that byte is ThisLine[bp - 1].
    std::string ThisLine = "\n";
    int bp = 1;

    int line_number = 0;      // within the current file, from 1
    int gline_number = 0;     // every line read from every file, end-of-file lines too
    int current_file_no = 1;  // index into file_name
    FILE *src_file = nullptr;  // the file being read
    FILE *decoded_stream = nullptr;  // typed text, CP866 already: read_line does not decode it

    // Include state.
    std::string new_include_name;  // replaced by the path that opened
    name_band_chars new_include_bands;  // band characters in it, as written
    int new_include_space = 0;     // namespace entry of `include ... as`, or 0
    int start_include = 0;         // include at the end of this line
    std::vector<include_record> IncludeStk;

    std::vector<bool> read_as_utf8;  // by file number: the file was UTF-8 (see decode_source)
    std::vector<file_bands> file_band_chars;  // by file number (see decode_source)
    std::vector<band_char> line_bands;        // those of the current line

    std::vector<slist_record> slist;
    std::vector<char *> all_source;
    int current_source_next = SOURCE_CHUNK;  // the first text always opens a chunk
};
extern source_state reader;

// When set, asked first for each file the include search tries, by the path
// it tries: a stream of text that stands in for that file (an editor's
// unsaved buffer), or null for the file on disk.
extern FILE *(*OpenOverlay)(const std::string &path);

// The name of the file being read, as file_name holds it; "" before any.
const std::string &CurrentFileName();
// File `file_no`'s name as messages show it (see NameForMessages).
std::string ShownFileName(int file_no);

// A fresh reader on the open main file (file 1; null reads as an empty file),
// closing any file that an unfinished compilation left open.
void StartSource(FILE *main_file);
void AppendSourceLine();
// The band character at 1-based position `column` of the current line, or
// 0 when a plain byte stands there.
int32_t band_char_at(int column);
int pack_source(std::string_view text);  // empty: no text, code 0
void IncludeScan();
void IncludePush();
int IncludePop();  // 1 back in an including file, 0 the main file ended
FILE *path_open();
std::string get_file_path(std::string_view name);
bool same_name(std::string_view a, std::string_view b);
int NameSpace_declaration(int entry);
