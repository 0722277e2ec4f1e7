// UTF-8 beside CP866: Ostrune's text is CP866 inside (one byte a letter);
// these convert at the edges, where people's editors and terminals speak
// UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace utf8 {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The UTF-8 form of CP866 byte b: 1 to 3 bytes into out; returns the count.
int encode_cp866(unsigned char b, char out[3]);
std::string from_cp866(std::string_view text);

// The sequence at p (n bytes available): its length and *c its character;
// 0 when the bytes are not UTF-8 (overlong forms and surrogates included);
// -1 when they are a correct beginning cut short by the end of the bytes.
int decode_one(const unsigned char *p, size_t n, char32_t *c);

// Strict conversion of a whole text to CP866, appended to out. It stops at
// the first byte that is not UTF-8 or the first character CP866 lacks.
struct strict_result {
    bool complete;        // the whole text was converted
    size_t stop;          // otherwise: offset of the offending sequence
    bool lacking;         // the offending character is UTF-8 that CP866 lacks
    char32_t character;   // it (when lacking)
    bool multibyte;       // the converted part held a multi-byte character
};
strict_result to_cp866(std::string_view text, std::string &out);

// A name from the file system as CP866 text for a message or a report: a
// name that is UTF-8 beyond ASCII shows its characters ('?' for those
// CP866 lacks); any other name is its bytes, CP866 already.
std::string name_as_text(std::string_view name);

// Conversion that never stops: a character CP866 lacks, and a byte that is
// not UTF-8, become '?'. A correct sequence cut short at the end is left
// unconverted and its length returned, so that a reader can finish it with
// the next bytes.
size_t to_cp866_lossy(std::string_view text, std::string &out);

// The UTF-8 form of code point c (below 0x110000): 1 to 4 bytes into out;
// returns the count.
int encode_code_point(char32_t c, char out[4]);

// What one element of a string writes at a UTF-8 edge: a band character as
// itself (a byte-band value as its very byte), any other integer by its low
// byte taken as CP866. 1 to 4 bytes into out; returns the count.
int encode_element(int32_t v, char out[4]);

// The character whose first byte is bytes[0], read one byte at a time:
// next_byte() gives each further byte, or a negative number when none
// comes. Returns the character's length (its bytes in bytes, *have of
// them), or 0 when the bytes make no character.
template <class NextByte>
int gather_one(unsigned char bytes[4], size_t *have, char32_t *c, NextByte next_byte) {
    for (;;) {
        int len = decode_one(bytes, *have, c);
        if (len >= 0) return len;
        if (*have == 4) return 0;
        int next = next_byte();
        if (next < 0) return 0;
        bytes[(*have)++] = (unsigned char)next;
    }
}

// The element a character read at a UTF-8 edge becomes: its CP866 byte, or
// its place in the band of characters CP866 lacks.
int32_t element_of(char32_t c);

// The cells a terminal gives code point c: 0 for a combining mark or a
// zero-width character, 2 for a wide one (CJK, Hangul, most emoji), else 1.
int display_width(char32_t c);

// The whole text is UTF-8 (no byte that is not, no sequence cut short).
bool is_valid(std::string_view text);

}  // namespace utf8
