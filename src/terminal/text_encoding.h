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
// CP866; output and error: CP866 written out becomes UTF-8).
extern bool stdin_converts, stdout_converts, stderr_converts;

// The main file was read as UTF-8: the reports written for people are too.
extern bool reports_in_utf8;

// Reads QXENCODING (an unknown value ends the run with a message) and the
// locale, and puts converting streams in place of the standard ones that
// must convert. Before anything is read or written.
void InitEncoding();

// Settles the world the program lives in, once its main file is decoded
// (or QXENCODING decided outright), before the program runs: the standard
// streams and every other edge follow it from then on.
void EnterWorld(text_world world);

// The locale's character set is UTF-8 (LC_CTYPE from the environment).
bool locale_is_utf8();

// Creates a report file ("ex.err", "ex.pro") for writing, converting its
// text to UTF-8 when reports_in_utf8.
FILE *open_report_file(const char *name);

// Closes a report file made by open_report_file: 0 when all its text reached
// the file, otherwise the error that lost some of it (errno's kind: a full
// disk is ENOSPC).
int close_report_file(FILE *f);
