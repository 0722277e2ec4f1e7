// The table of open files by number, opening, closing and reading lines.
#pragma once

#include <cstdio>

#include "values/object.h"

constexpr int MAX_USER_FILE = 40;  // numbers 0..39; 0, 1, 2 are the standard streams

// Access bits: 0 closed.
constexpr int ACCESS_READ = 1;
constexpr int ACCESS_WRITE = 2;
constexpr int ACCESS_UPDATE = 3;   // "u" modes
constexpr int ACCESS_APPEND = 6;   // "a" modes: write, with the 4 bit

struct file_info {
    FILE *stream;
    int access;
};
extern file_info user_file[MAX_USER_FILE];

// One-entry caches of the last file read and written. The number is the
// file number when it was an integer, NOVALUE when it was a double (so a
// double is looked up every time) or when the cache is empty.
extern object last_r_file_no;
extern FILE *last_r_file_ptr;
extern object last_w_file_no;
extern FILE *last_w_file_ptr;

void InitFiles();  // start-up: 0, 1, 2 open, 3..39 closed

object EOpen(object name, object mode);  // 3..39, or -1 when fopen fails
void EClose(object n);
int CheckFileNumber(object n);           // 0..39
// The stream of file n for the wanted access bits; *found (when given)
// receives the file's access bits.
FILE *which_file(object n, int access, int *found = nullptr);
int NumberOpen();                        // open numbers among 3..39

// Through the caches: the stream for reading / writing file n. For writing,
// SPRINTF's number -9999999 gives DOING_SPRINTF (terminal/screen.h).
FILE *read_stream(object n);
FILE *write_stream(object n);

object EGets(object n);  // the next line (with its '\n'), or -1 at end of file
// The next byte 0..255, or -1 at end of file; at a UTF-8 edge the next
// character (a band value for one CP866 lacks).
object EGetc(object n);

// A write by the program to stream f failed with errno err (0 when not
// known): the output is lost. Said once, as a failure of the run; a reader
// that has gone away (EPIPE) ends the run quietly instead, as command-line
// tools end. Standard error is left alone: there is nowhere left to say it.
void output_failed(FILE *f, int err);
// The standard streams' numbers after EnterWorld put new streams in their
// place (terminal/text_encoding.h's on_world_entered).
void TakeStandardStreams();
// End of run: flushes what the program wrote and fails the run on lost
// output; a run that has already failed only gets a line about it. The
// status to end with.
int check_program_output(int status, bool failed);

// getc reads a text-mode file of a UTF-8 program a line ahead (the whole
// line decides whether it is UTF-8, as for gets): the bytes read ahead and
// not handed out yet (where counts the file's bytes), and their end (seek).
int64_t read_ahead_bytes(FILE *f);
void forget_read_ahead(FILE *f);

FILE *long_fopen(const char *path, const char *mode);
int long_open(const char *path, int flags);
