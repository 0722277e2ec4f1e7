// Small memory utilities used by the front end: raw blocks, C strings and
// the byte forms of numbers. Addresses are real pointers in the object
// region; as atoms they are exact (doubles above the integer range).
#pragma once

#include <cstddef>

#include "values/object.h"

// n bytes (a double is truncated first); the address as an atom, or 0.
object allocate(object n);
// length(s) + 1 bytes holding s and a 0 byte; the address as an atom, or 0.
object allocate_string(object s);
// The same for C++ callers; never null (out of memory ends the run).
void *allocate_bytes(size_t n);
char *allocate_cstring(const char *s, size_t n);

// An address as an atom and back.
object address_to_atom(const void *p);
void *atom_to_address(object a);

// {b1, b2, b3, b4}, least significant first: remainder(floor(x / 256^(k-1)), 256),
// so a negative x gives elements in -255..0.
object int_to_bytes(object x);
object atom_to_float64(object a);   // 8 bytes of the IEEE double form
object atom_to_float32(object a);   // 4 bytes of the IEEE single form
object float32_to_atom(object s);   // the atom whose single-precision bytes are s
