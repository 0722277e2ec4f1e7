// Where CP866 text meets UTF-8: the QXENCODING switch, the locale of the
// terminal, and the standard streams and report files that convert.
#pragma once

#include <cstdio>

#include "values/text_world.h"

enum class encoding_mode {
    AUTO,   // UTF-8 sources are recognised; terminals in a UTF-8 locale convert
    CP866,  // nothing converts anywhere
    UTF8,   // sources are UTF-8; standard input, output and error always convert
};
extern encoding_mode qx_encoding;

// Which standard streams convert (standard input: UTF-8 typed in becomes
// CP866; output and error: CP866 written out becomes UTF-8). In the UTF-8
// world all three do: standard input then hands its bytes on as they are,
// and its readers decode each line (runtime/text_edges.h).
extern bool stdin_converts, stdout_converts, stderr_converts;

// The main file was read as UTF-8: the reports written for people are too.
extern bool reports_in_utf8;

// Reads QXENCODING (an unknown value ends the run with a message) and the
// locale, and puts converting streams in place of the standard ones that
// must convert. Before anything is read or written.
void InitEncoding();

// Settles the world the program lives in, once its main file is decoded
// (or QXENCODING decided outright), before the program runs: the standard
// streams and every other edge follow it from then on. In the UTF-8 world
// standard output and error convert whatever they are, and while standard
// output is no terminal the screen controls (colours, cursor moves,
// clearing, scrolling) write nothing.
void EnterWorld(text_world world);
// Called at the end of EnterWorld, which may have put new streams in place
// of the standard ones: the file table's (wired by driver/hooks.cpp), which
// holds them by number and knows which of them speak UTF-8.
extern void (*on_world_entered)();

// A text-mode file of a UTF-8 program on descriptor fd (taken over), opened
// with the C mode c_mode: CP866 written to it becomes UTF-8; its bytes are
// read as they are (the reader decodes each line). Null when no stream can
// be made (fd is then closed).
FILE *open_utf8_text_stream(int fd, const char *c_mode);

// Stream f is a UTF-8 edge of a UTF-8 program: a standard stream or a
// text-mode file. Bytes 128..255 written to it go out as their CP866
// characters in UTF-8, and what is read from it is UTF-8.
bool speaks_utf8(FILE *f);
// Writes bytes that are UTF-8 already (or must stay the bytes they are)
// through stream f, unconverted, in order with the text around them.
void write_through(FILE *f, const char *bytes, size_t n);
// The descriptor under stream f (a converting stream's too), or -1.
int descriptor_of(FILE *f);

// The locale's character set is UTF-8 (LC_CTYPE from the environment).
bool locale_is_utf8();

// Creates a report file ("ex.err", "ex.pro") for writing, converting its
// text to UTF-8 when reports_in_utf8.
FILE *open_report_file(const char *name);

// Closes a report file made by open_report_file: 0 when all its text reached
// the file, otherwise the error that lost some of it (errno's kind: a full
// disk is ENOSPC).
int close_report_file(FILE *f);
// Tells the user on standard error that report file `name` lost text, and
// why: "Can't write error message file: NAME (reason)".
void say_report_unwritten(const char *name, int error);
