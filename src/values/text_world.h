// A program lives in one of two worlds. In the CP866 world every edge is
// bytes, as always. In the UTF-8 world every text edge (standard streams,
// files in text mode, file names, arguments, the environment, reports)
// speaks UTF-8, while the text inside stays CP866 bytes, one byte a letter.
#pragma once

#include <cstdint>

enum class text_world { CP866, UTF8 };

// Settled by the driver once the main file is decoded (or QXENCODING
// decided outright), before the program runs.
inline text_world program_world = text_world::CP866;

inline bool in_utf8_world() { return program_world == text_world::UTF8; }

// Characters CP866 lacks live in a band of their own inside the integer
// range: the character with code point U is UNICODE_BAND + U. A byte of a
// name, argument or environment value that is not UTF-8 is BYTE_BAND + the
// byte, so that every edge writes it back as that very byte.
constexpr int32_t UNICODE_BAND = 0x1000000;
constexpr int32_t UNICODE_BAND_END = UNICODE_BAND + 0x110000;  // one past the last
constexpr int32_t BYTE_BAND = 0x1200000;
constexpr int32_t BYTE_BAND_END = BYTE_BAND + 0x100;

inline bool in_unicode_band(int32_t v) { return v >= UNICODE_BAND && v < UNICODE_BAND_END; }
inline bool in_byte_band(int32_t v) { return v >= BYTE_BAND && v < BYTE_BAND_END; }
