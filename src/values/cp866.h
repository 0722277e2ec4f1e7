// Russian names and texts are CP866 bytes, one byte a letter. The source
// keeps them readable as UTF-8; CP866("...") converts at compile time.
#pragma once

#include <array>
#include <cstddef>

#include "values/cp866_table.h"

namespace cp866 {

template <std::size_t N>
struct Utf8Text {
    char bytes[N];
    consteval Utf8Text(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; i++) bytes[i] = s[i];
    }
};

// One code point to its CP866 byte.
consteval unsigned char encode_code_point(unsigned cp) {
    int b = byte_of(cp);
    if (b < 0) throw "character has no CP866 form";
    return (unsigned char)b;
}

template <Utf8Text T>
consteval auto encode() {
    std::array<char, sizeof(T.bytes)> out{};
    std::size_t o = 0;
    for (std::size_t i = 0; i + 1 < sizeof(T.bytes);) {
        unsigned char c = (unsigned char)T.bytes[i];
        unsigned cp;
        if (c < 0x80) {
            cp = c;
            i += 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = ((c & 0x1Fu) << 6) | ((unsigned char)T.bytes[i + 1] & 0x3Fu);
            i += 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = ((c & 0x0Fu) << 12) | (((unsigned char)T.bytes[i + 1] & 0x3Fu) << 6) |
                 ((unsigned char)T.bytes[i + 2] & 0x3Fu);
            i += 3;
        } else {
            throw "only characters of CP866 are allowed";
        }
        out[o++] = (char)encode_code_point(cp);
    }
    return out;
}

template <Utf8Text T>
inline constexpr auto encoded = encode<T>();

// The bytes of letters: А-Я а-п, р-я, Ё ё Є є Ї ї Ў ў.
constexpr bool is_letter(int b) { return (b >= 0x80 && b <= 0xAF) || (b >= 0xE0 && b <= 0xF7); }

}  // namespace cp866

// A NUL-terminated CP866 string with static storage.
#define CP866(text) (::cp866::encoded<::cp866::Utf8Text(text)>.data())
