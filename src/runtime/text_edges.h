// Text where a program meets the system: file and directory names,
// arguments, environment values, command lines, and the lines read from a
// UTF-8 edge. Inside, text is CP866, one byte a letter, with the bands of
// values/text_world.h for what CP866 lacks; a UTF-8 program's edges speak
// UTF-8, a CP866 program's are bytes.
#pragma once

#include <cstddef>
#include <string>

#include "values/object.h"
#include "values/text_world.h"

// A sequence (or one character) as the bytes the system gets: in the UTF-8
// world its characters in UTF-8, a byte-band element as its very byte; in
// the CP866 world one byte an element (doChar). Stops at a 0 element, as a
// C string does; a nested sequence fails as in doChar.
std::string system_text(object x);

// Bytes from the system (a name, an argument, an environment value) as a
// sequence: in the UTF-8 world each UTF-8 character becomes its CP866 byte
// or its band value, and each byte that is not UTF-8 its byte-band value,
// so that system_text gives back exactly these bytes. In the CP866 world
// the bytes as they are.
object text_from_system(const char *bytes, size_t n);
object text_from_system(const char *text);

// A line read from a UTF-8 edge (standard input, a text-mode file of a
// UTF-8 program): decoded when it is UTF-8, its bytes as they are (CP866)
// when it is not, so that old CP866 data still reads.
object line_from_utf8_edge(const char *bytes, size_t n);

// The element is a band value (a character CP866 lacks, or a byte of the
// byte band): one compare on the common path.
inline bool is_band_element(object x) {
    return (uint32_t)x - (uint32_t)UNICODE_BAND < (uint32_t)(BYTE_BAND_END - UNICODE_BAND) &&
           (in_unicode_band(x) || in_byte_band(x));
}
