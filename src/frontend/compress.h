// The compact byte encoding in which literal values travel from the front end
// to the executor (the decoder is executor/decompress.h).
//
// Lead byte:  0..248 the integer lead - 2;  249/250/251 an integer in 2/3/4
// bytes, offset by 32768 / 8388608 / 2^31;  252 a single-precision and 253 a
// double-precision float;  254 a sequence with a 1-byte count and 255 one with
// a 4-byte count, followed by that many encoded elements. Multi-byte fields are
// least significant byte first.
#pragma once

#include <cstdint>
#include <vector>

#include "values/object.h"

constexpr int INT2_MARK = 249;
constexpr int INT3_MARK = 250;
constexpr int INT4_MARK = 251;
constexpr int FLOAT4_MARK = 252;
constexpr int FLOAT8_MARK = 253;
constexpr int SEQ1_MARK = 254;
constexpr int SEQ4_MARK = 255;

constexpr int32_t MIN2B = -32768;
constexpr int32_t MAX2B = 32767;
constexpr int32_t MIN3B = -8388608;
constexpr int32_t MAX3B = 8388607;
constexpr double MIN4B = -2147483648.0;

// Appends the encoding of x to out.
void compress(object x, std::vector<uint8_t> &out);
// The encoding of x on its own.
std::vector<uint8_t> compress(object x);
