// Encoder of literal values (layout in compress.h).
#include "frontend/compress.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// Writes the low byte first whatever the host's byte order: 1 becomes 1, 0, 0, 0.
void put_word(uint32_t w, std::vector<uint8_t> &out) {
    for (int i = 0; i < 4; i++) out.push_back((uint8_t)(w >> (8 * i)));
}

// Tries the forms from shortest to longest, so the order of the tests decides the size. The
// one-byte form needs no mark: -2 to 246 become 0 to 248.
void compress_int(int32_t v, std::vector<uint8_t> &out) {
    if (v >= -2 && v <= 246) {
        out.push_back((uint8_t)(v + 2));
    } else if (v >= MIN2B && v <= MAX2B) {
        // Subtracting the lower bound makes the value non-negative, so MIN2B itself is stored as
        // 0.
        uint32_t u = (uint32_t)(v - MIN2B);
        out.push_back(INT2_MARK);
        out.push_back((uint8_t)u);
        out.push_back((uint8_t)(u >> 8));
    } else if (v >= MIN3B && v <= MAX3B) {
        uint32_t u = (uint32_t)(v - MIN3B);
        out.push_back(INT3_MARK);
        out.push_back((uint8_t)u);
        out.push_back((uint8_t)(u >> 8));
        out.push_back((uint8_t)(u >> 16));
    } else {
        out.push_back(INT4_MARK);
        put_word((uint32_t)v + 0x80000000u, out);
    }
}

void compress_double(double v, std::vector<uint8_t> &out) {
    // Beyond the single-precision range the narrowing is undefined: such a
    // finite value can only take the eight-byte form anyway.
    bool fits = !(std::fabs(v) > FLT_MAX) || std::isinf(v);
    // 0.5 survives the round trip through float and takes four bytes after its mark; 0.1 does not
    // and takes eight. A NaN compares unequal even to itself, so it takes eight too.
    float f = fits ? (float)v : 0.0f;
    if (fits && (double)f == v) {
        uint32_t w;
        memcpy(&w, &f, 4);
        out.push_back(FLOAT4_MARK);
        put_word(w, out);
    } else {
        uint64_t w;
        memcpy(&w, &v, 8);
        out.push_back(FLOAT8_MARK);
        put_word((uint32_t)w, out);
        put_word((uint32_t)(w >> 32), out);
    }
}

}  // namespace

void compress(object x, std::vector<uint8_t> &out) {
    if (IsInt(x)) {
        compress_int(x, out);
        return;
    }
    if (IsDouble(x)) {
        object i = DoubleToInt(x);
        if (IsInt(i))
            compress_int(i, out);
        else
            compress_double(DblValue(x), out);
        return;
    }
    s1 *s = SeqPtr(x);
    uint32_t n = (uint32_t)s->length;
    if (n <= 255) {
        out.push_back(SEQ1_MARK);
        out.push_back((uint8_t)n);
    } else {
        out.push_back(SEQ4_MARK);
        put_word(n, out);
    }
    // Elements of strings dominate: take the one-byte form without a call.
    object *e = Elems(s);
    for (uint32_t i = 1; i <= n; i++) {
        object el = e[i];
        // Skipping the IsInt test relies on no double or sequence being represented by a value in
        // this range, and the bounds must match compress_int. The string "abc" becomes SEQ1_MARK,
        // 3, 99, 100, 101.
        if (el >= -2 && el <= 246)
            out.push_back((uint8_t)(el + 2));
        else
            compress(el, out);
    }
}

std::vector<uint8_t> compress(object x) {
    std::vector<uint8_t> out;
    compress(x, out);
    return out;
}
