// The random-number generator: two multiplicative congruential generators
// stepped with Schrage's method, combined into one 32-bit word.
#pragma once

#include <cstdint>

#include "values/object.h"

// Both 0 at load; start-up seeds them from the clock (setran), and the
// program may set them itself through machine_proc.
extern int32_t seed1;
extern int32_t seed2;

uint32_t good_rand();
void setran();

// rand(n): an integer from 1 to n. The two columns of the rand row.
object Random(object n, object = 0);
object DRandom(d *n, d * = nullptr);
