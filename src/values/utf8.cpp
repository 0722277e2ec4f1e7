// Conversions between CP866 bytes and UTF-8 text.
#include "values/utf8.h"

#include "values/cp866_table.h"
#include "values/text_world.h"

namespace utf8 {

// The upper half goes through the table, and its characters need at most three bytes, so there is
// no four-byte branch. Byte 0x80 is U+0410 and becomes D0 90; byte 0xC4 is U+2500 and becomes E2
// 94 80.
int encode_cp866(unsigned char b, char out[3]) {
    if (b < 0x80) {
        out[0] = (char)b;
        return 1;
    }
    char32_t c = cp866::UPPER_HALF[b - 0x80];
    if (c < 0x800) {
        out[0] = (char)(0xC0 | (c >> 6));
        out[1] = (char)(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = (char)(0xE0 | (c >> 12));
    out[1] = (char)(0x80 | ((c >> 6) & 0x3F));
    out[2] = (char)(0x80 | (c & 0x3F));
    return 3;
}

std::string from_cp866(std::string_view text) {
    std::string out;
    // Two bytes a letter suits Cyrillic; box-drawing characters take three, and then the string
    // simply grows.
    out.reserve(text.size() * 2);
    char buf[3];
    for (char b : text) out.append(buf, (size_t)encode_cp866((unsigned char)b, buf));
    return out;
}

// Reads p[0] before looking at n, so n must be at least 1. *c is written only when the result is
// positive; callers must not read it otherwise.
int decode_one(const unsigned char *p, size_t n, char32_t *c) {
    unsigned char b = p[0];
    if (b < 0x80) {
        *c = b;
        return 1;
    }
    int len;
    char32_t v;
    // The second byte's range rules out overlong forms, surrogates and
    // characters past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF; these, like
    // a stray continuation byte, fall through to 0.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        v = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        v = b & 0x0F;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        v = b & 0x07;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (int i = 1; i < len; i++) {
        // Bytes are judged in order, so a wrong byte wins over a missing one: with n = 2, E2 28
        // gives 0 while E2 94 gives -1.
        if ((size_t)i >= n) return -1;
        unsigned char t = p[i];
        if (i == 1 ? (t < low || t > high) : (t & 0xC0) != 0x80) return 0;
        // D0 90: v starts as 0x10, and shifting in 0x10 gives 0x410.
        v = (v << 6) | (t & 0x3F);
    }
    *c = v;
    return len;
}

strict_result to_cp866(std::string_view text, std::string &out) {
    strict_result r{true, 0, false, 0, false};
    const unsigned char *p = (const unsigned char *)text.data();
    size_t n = text.size();
    out.reserve(out.size() + n);
    for (size_t i = 0; i < n;) {
        char32_t c;
        int len = decode_one(p + i, n - i, &c);
        // The length test must come first, since c is unset when decoding fails. A sequence cut
        // short at the end stops the conversion too, with lacking false.
        int b = len > 0 ? cp866::byte_of(c) : -1;
        if (b < 0) {
            r.complete = false;
            r.stop = i;
            r.lacking = len > 0;
            r.character = len > 0 ? c : 0;
            // out keeps what was converted before the stop.
            return r;
        }
        if (len > 1) r.multibyte = true;
        out.push_back((char)b);
        i += (size_t)len;
    }
    return r;
}

std::string name_as_text(std::string_view name) {
    const unsigned char *p = (const unsigned char *)name.data();
    bool beyond_ascii = false;
    for (size_t i = 0; i < name.size();) {
        char32_t c;
        int len = decode_one(p + i, name.size() - i, &c);
        // One malformed or cut-short sequence makes the whole name count as bytes, even if other
        // parts are good UTF-8.
        if (len <= 0) return std::string(name);
        beyond_ascii |= len > 1;
        i += (size_t)len;
    }
    if (!beyond_ascii) return std::string(name);
    std::string out;
    // The returned tail length can be ignored: the loop above has already shown that every
    // sequence is whole.
    to_cp866_lossy(name, out);
    return out;
}

size_t to_cp866_lossy(std::string_view text, std::string &out) {
    const unsigned char *p = (const unsigned char *)text.data();
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        char32_t c;
        int len = decode_one(p + i, n - i, &c);
        // Leaves 1 to 3 bytes for the caller to put in front of its next chunk.
        if (len < 0) return n - i;
        if (len == 0) {
            out.push_back('?');
            // Skips just the one byte, so the next gets its own chance to start a character: E2 28
            // A1 gives "?(?".
            i++;
            continue;
        }
        int b = cp866::byte_of(c);
        out.push_back(b < 0 ? '?' : (char)b);
        i += (size_t)len;
    }
    return 0;
}

int encode_code_point(char32_t c, char out[4]) {
    if (c < 0x80) {
        out[0] = (char)c;
        return 1;
    }
    if (c < 0x800) {
        out[0] = (char)(0xC0 | (c >> 6));
        out[1] = (char)(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = (char)(0xE0 | (c >> 12));
        out[1] = (char)(0x80 | ((c >> 6) & 0x3F));
        out[2] = (char)(0x80 | (c & 0x3F));
        return 3;
    }
    // U+1F600 becomes F0 9F 98 80.
    out[0] = (char)(0xF0 | (c >> 18));
    out[1] = (char)(0x80 | ((c >> 12) & 0x3F));
    out[2] = (char)(0x80 | ((c >> 6) & 0x3F));
    out[3] = (char)(0x80 | (c & 0x3F));
    return 4;
}

int encode_element(int32_t v, char out[4]) {
    if (in_unicode_band(v)) {
        char32_t c = (char32_t)(v - UNICODE_BAND);
        // A surrogate is no character: the band value stands for nothing printable.
        if (c >= 0xD800 && c <= 0xDFFF) {
            out[0] = '?';
            return 1;
        }
        return encode_code_point(c, out);
    }
    if (in_byte_band(v)) {
        out[0] = (char)(v - BYTE_BAND);
        return 1;
    }
    // The cast keeps the low byte, so 0x141 writes 'A'.
    return encode_cp866((unsigned char)v, out);
}

// U+20AC, which CP866 lacks, becomes 0x10020AC; encode_element subtracts the band again and writes
// E2 82 AC.
int32_t element_of(char32_t c) {
    int b = cp866::byte_of(c);
    return b >= 0 ? b : UNICODE_BAND + (int32_t)c;
}

int display_width(char32_t c) {
    struct range {
        char32_t first, last;
    };
    static constexpr range zero[] = {
        {0x0300, 0x036F}, {0x0483, 0x0489}, {0x200B, 0x200F}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    };
    static constexpr range wide[] = {
        {0x1100, 0x115F},   {0x231A, 0x231B},   {0x23E9, 0x23EC},   {0x2614, 0x2615},  {0x2E80, 0x303E},
        {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},  {0xAC00, 0xD7A3},
        {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},  {0x1F300, 0x1F64F},
        {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x3FFFD},
    };
    // Both ends of a range are inclusive and the two tables do not overlap. Whatever neither
    // lists, control characters included, counts as one cell.
    for (const range &r : zero)
        if (c >= r.first && c <= r.last) return 0;
    for (const range &r : wide)
        if (c >= r.first && c <= r.last) return 2;
    return 1;
}

// Empty text is valid. The ASCII branch is a shortcut that accepts just what decode_one would.
bool is_valid(std::string_view text) {
    const unsigned char *p = (const unsigned char *)text.data();
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            i++;
            continue;
        }
        char32_t c;
        int len = decode_one(p + i, n - i, &c);
        if (len <= 0) return false;
        i += (size_t)len;
    }
    return true;
}

}  // namespace utf8
