// The machine services over files, directories and the screen image.
#pragma once

#include "values/object.h"

// Codes 13, 19, 20, 22, 26, 58, 59, 60, 61, 62; any other code is
// reported as not supported.
object machine_io(int code, object arg);

// The directory listing of code 22: -1 when the name does not exist.
object Dir(object name);
