// Conversions of text at the edges of a program (see text_edges.h).
#include "runtime/text_edges.h"

#include <cstring>

#include "values/utf8.h"

std::string system_text(object x) {
    std::string out;
    bool utf8_world = in_utf8_world();
    auto add = [&](object c) -> bool {
        char bytes[4];
        // Band elements are encoded before doChar sees them, so in the UTF-8 world only the
        // remaining elements take the one-byte CP866 route.
        if (utf8_world && is_band_element(c)) {
            out.append(bytes, (size_t)utf8::encode_element(c, bytes));
            return true;
        }
        int b = doChar(c);
        // False ends the loop over a sequence below; a lone 0 atom gives an empty string.
        if (b == 0) return false;
        if (utf8_world)
            out.append(bytes, (size_t)utf8::encode_cp866((unsigned char)b, bytes));
        else
            out.push_back((char)b);
        return true;
    };
    if (IsAtom(x)) {
        add(x);
        return out;
    }
    const s1 *s = SeqPtr(x);
    const object *e = Elems(s);
    out.reserve((size_t)s->length);
    for (int i = 1; i <= s->length; i++)
        if (!add(e[i])) break;
    return out;
}

// Works in two passes, the first counting elements to size the block and the second filling it.
// Both must step through the bytes alike, or the fill would not match the count.
object text_from_system(const char *bytes, size_t n) {
    if (!in_utf8_world()) return NewStringN(bytes, n);
    const unsigned char *p = (const unsigned char *)bytes;
    size_t count = 0;
    for (size_t i = 0; i < n; count++) {
        char32_t c;
        int len = p[i] < 0x80 ? 1 : utf8::decode_one(p + i, n - i, &c);
        // A byte that does not decode counts as one element: 41 D0 90 FF gives 3, for 41, the pair
        // D0 90, and FF.
        i += len > 0 ? (size_t)len : 1;
    }
    s1 *s = NewS1((int64_t)count);
    object *e = Elems(s) + 1;
    for (size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            *e++ = p[i++];
            continue;
        }
        char32_t c;
        int len = utf8::decode_one(p + i, n - i, &c);
        if (len > 0) {
            *e++ = utf8::element_of(c);
            i += (size_t)len;
        } else {
            *e++ = BYTE_BAND + p[i++];
        }
    }
    return MakeSeq(s);
}

object text_from_system(const char *text) { return text_from_system(text, strlen(text)); }

// Decoding is all or nothing: a single bad sequence returns the whole line as raw bytes, unlike
// text_from_system, which falls back byte by byte.
object line_from_utf8_edge(const char *bytes, size_t n) {
    const unsigned char *p = (const unsigned char *)bytes;
    size_t count = 0;
    for (size_t i = 0; i < n; count++) {
        if (p[i] < 0x80) {
            i++;
            continue;
        }
        char32_t c;
        int len = utf8::decode_one(p + i, n - i, &c);
        if (len <= 0) return NewStringN(bytes, n);  // not UTF-8: CP866 as it stands
        i += (size_t)len;
    }
    // Equal counts mean each character took one byte, so the line is plain ASCII (or empty) and
    // needs no decoding.
    if (count == n) return NewStringN(bytes, n);
    s1 *s = NewS1((int64_t)count);
    object *e = Elems(s) + 1;
    for (size_t i = 0; i < n;) {
        char32_t c;
        // No failure check is needed, as the counting pass has already decoded these same bytes;
        // the comma expression sets c for ASCII.
        int len = p[i] < 0x80 ? (c = p[i], 1) : utf8::decode_one(p + i, n - i, &c);
        *e++ = utf8::element_of(c);
        i += (size_t)len;
    }
    return MakeSeq(s);
}
