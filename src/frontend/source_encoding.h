// Source files written in UTF-8: recognised by their content, and turned
// into the CP866 text that the scanner reads, before any of their lines is
// read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "values/text_world.h"

// A character CP866 lacks, met in a file read as UTF-8. The text the
// scanner reads holds BAND_CHAR_PLACEHOLDER in its place (one byte for one
// character, so columns and carets stay right); the scanner's literals take
// `value` (UNICODE_BAND + the code point) from here instead.
struct band_char {
    int line;       // within its file, from 1
    int column;     // 1-based position in that line of the text read
    int32_t value;  // UNICODE_BAND + code point
};
constexpr char BAND_CHAR_PLACEHOLDER = '?';

// What a file's bytes are, by content alone.
struct source_survey {
    bool valid_utf8;        // every byte belongs to a UTF-8 sequence
    size_t stop;            // otherwise: offset of the first byte that does not
    bool telling;           // holds a two-byte sequence or one of “ ” „ — – … € ™
    bool multibyte;         // holds any sequence of two bytes or more
    int first_multibyte_line;  // its line (when multibyte)
};
source_survey survey_source(std::string_view text);

// The decoding rule: a file is UTF-8 when it starts with a byte-order mark,
// or when it is valid UTF-8 with a telling character (any multi-byte
// character at all when QXENCODING is utf8); every other file is CP866.
bool reads_as_utf8(bool byte_order_mark, const source_survey &s);

// Reads the whole of the file being opened (the current file, not yet
// read) and gives back a stream of its text in CP866, by the decoding
// rule; the band characters of a UTF-8 file go to the reader's table. A
// file read as CP866 although it is valid UTF-8 with multi-byte characters
// raises a warning naming its first such line; a byte that is not UTF-8 in
// a file with a byte-order mark is a compile error. Reading the main file
// settles the program's world under QXENCODING auto.
FILE *decode_source(FILE *f);

// Text typed at the interactive prompt, in the terminal's character set
// (UTF-8 when `utf8` and the text is valid UTF-8, CP866 bytes otherwise),
// as a stream of the CP866 text the scanner reads. It continues the current
// file after line `line_before`: its band characters replace that file's.
FILE *decode_typed_source(const std::string &bytes, bool utf8, int line_before);

// File number `file_no` was read as UTF-8.
bool source_read_as_utf8(int file_no);

// A file name written in file `file_no`, as the file system should see it:
// in a file read as UTF-8, the UTF-8 it was written in. `bands` gives the
// band character that stands at each of the name's placeholders (by index
// in `name`).
using name_band_chars = std::vector<std::pair<size_t, int32_t>>;
std::string name_as_written(std::string_view name, int file_no, const name_band_chars &bands = {});

// The program's world: QXENCODING utf8 or cp866 decides outright; under
// auto a main file read as UTF-8 makes a UTF-8 program and every other a
// CP866 one.
text_world world_of_program(bool main_file_utf8);

// A name from the file system as messages and reports show it: as CP866
// text (utf8::name_as_text) where they go out converted to UTF-8, in a
// UTF-8 program or on a screen that converts, so that a UTF-8 name shows
// as its characters; elsewhere as its bytes, as a CP866 program has always
// shown it.
std::string NameForMessages(std::string_view name);

// Settles the world of a run whose main file does not open (the main file
// settles it when it is decoded).
void SettleWorldWithoutMainFile();
