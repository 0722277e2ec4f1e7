// Decoder of the literal encoding written by frontend/compress.h.
#pragma once

#include <cstdint>

#include "values/object.h"

// The read position; decompress leaves it just past the object it decodes.
extern const uint8_t *string_ptr;

// Decodes one object at string_ptr. c = 0: the lead byte is still to be read;
// otherwise c is a lead byte (249..255) the caller has already consumed.
// The input is trusted: only bytes the encoder wrote in this run reach here.
object decompress(int c);
