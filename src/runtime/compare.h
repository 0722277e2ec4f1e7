// The total order of all values: atoms below sequences, atoms by numeric
// value, sequences element by element and then by length.
#pragma once

#include "values/object.h"

// -1, 0 or 1 (a C integer, not an object).
int compare(object a, object b);
// 1 when the two values are the same word or compare equal, else 0.
int equal(object a, object b);
