// Conversions between CP866 bytes and UTF-8 text.
#include "values/utf8.h"

#include "values/cp866_table.h"

namespace utf8 {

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
    out.reserve(text.size() * 2);
    char buf[3];
    for (char b : text) out.append(buf, (size_t)encode_cp866((unsigned char)b, buf));
    return out;
}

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
        if ((size_t)i >= n) return -1;
        unsigned char t = p[i];
        if (i == 1 ? (t < low || t > high) : (t & 0xC0) != 0x80) return 0;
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
        int b = len > 0 ? cp866::byte_of(c) : -1;
        if (b < 0) {
            r.complete = false;
            r.stop = i;
            r.lacking = len > 0;
            r.character = len > 0 ? c : 0;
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
        if (len <= 0) return std::string(name);
        beyond_ascii |= len > 1;
        i += (size_t)len;
    }
    if (!beyond_ascii) return std::string(name);
    std::string out;
    to_cp866_lossy(name, out);
    return out;
}

size_t to_cp866_lossy(std::string_view text, std::string &out) {
    const unsigned char *p = (const unsigned char *)text.data();
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        char32_t c;
        int len = decode_one(p + i, n - i, &c);
        if (len < 0) return n - i;
        if (len == 0) {
            out.push_back('?');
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
    out[0] = (char)(0xF0 | (c >> 18));
    out[1] = (char)(0x80 | ((c >> 12) & 0x3F));
    out[2] = (char)(0x80 | ((c >> 6) & 0x3F));
    out[3] = (char)(0x80 | (c & 0x3F));
    return 4;
}

}  // namespace utf8
