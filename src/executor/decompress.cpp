// Decoder of literal values.
#include "executor/decompress.h"

#include <cstring>

// Turns encoded bytes back into objects by moving one shared read position forward; a sequence
// decodes its elements by recursion, so the position ends up after the whole nested value.
const uint8_t *string_ptr = nullptr;

namespace {

uint32_t read_word() {
    uint32_t w = (uint32_t)string_ptr[0] | ((uint32_t)string_ptr[1] << 8) |
                 ((uint32_t)string_ptr[2] << 16) | ((uint32_t)string_ptr[3] << 24);
    string_ptr += 4;
    return w;
}

}  // namespace

object decompress(int c) {
    if (c == 0) {
        c = *string_ptr++;
        // One byte covers -2 to 246: lead byte 5 gives 3.
        if (c <= 248) return c - 2;
    }
    switch (c) {
    case 249: {
        // Low byte first, with a bias: bytes 1 and 128 give 1 + 32768 - 32768 = 1.
        int32_t v = string_ptr[0] + 256 * string_ptr[1] - 32768;
        string_ptr += 2;
        return v;
    }
    case 250: {
        int32_t v = string_ptr[0] + 256 * string_ptr[1] + 65536 * string_ptr[2] - 8388608;
        string_ptr += 3;
        return v;
    }
    case 251:
        return (object)(read_word() - 0x80000000u);
    case 252: {
        uint32_t w = read_word();
        float f;
        memcpy(&f, &w, 4);
        return NewDouble((double)f);
    }
    case 253: {
        uint64_t lo = read_word();
        uint64_t hi = read_word();
        uint64_t w = lo | (hi << 32);
        double v;
        memcpy(&v, &w, 8);
        return NewDouble(v);
    }
    default: {
        uint32_t n;
        if (c == 254)
            n = *string_ptr++;
        else
            n = read_word();
        s1 *s = NewS1(n);
        object *e = Elems(s);
        for (uint32_t i = 1; i <= n; i++) {
            int b = *string_ptr++;
            // A small integer is decoded here without a call; another lead byte is already
            // consumed, so it is passed on as c.
            e[i] = b <= 248 ? b - 2 : decompress(b);
        }
        return MakeSeq(s);
    }
    }
}
