// `puts(file, x)`: a string, or one character, to a file or the screen.
#pragma once

#include "values/object.h"

void EPuts(object file, object x);
