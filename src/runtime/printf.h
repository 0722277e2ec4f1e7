// The format language of `printf` and `sprintf`.
#pragma once

#include "values/object.h"

// The file number that stands for the text being built by `sprintf`.
constexpr object SPRINTF_FILE_NO = -9999999;

// `printf(file, format, values)`; with file SPRINTF_FILE_NO it is
// `sprintf(format, values)` and returns the text as a new sequence of bytes.
// Otherwise it returns 0.
object EPrintf(object file, object format, object values);
