// Source files written in UTF-8: recognised, and turned into the CP866 text
// that the scanner reads, before any of their lines is read.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Reads the whole of the file being opened (the current file, not yet
// read) and gives back a stream of its text in CP866. The file is read as
// UTF-8 when it starts with a byte-order mark (which is dropped), when
// QXENCODING is utf8, or when it is UTF-8 holding at least one multi-byte
// character, every one of which CP866 has; then a character CP866 lacks, or
// a byte that is not UTF-8, is a compile error at that place. Any other file
// is its bytes as they are. With QXENCODING cp866 the stream is returned
// untouched.
FILE *decode_source(FILE *f);

// File number `file_no` was read as UTF-8.
bool source_read_as_utf8(int file_no);

// A file name written in file `file_no`, as the file system should see it:
// in a file read as UTF-8, the UTF-8 it was written in.
std::string name_as_written(std::string_view name, int file_no);
