// The scanner: the current line into tokens, reading lines on demand.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/tokens.h"

// Byte classes (a punctuation or operator byte's class is its token number).
constexpr int CC_LETTER = -2;
constexpr int CC_DOT = -3;
constexpr int CC_DOUBLE_QUOTE = -4;
constexpr int CC_SINGLE_QUOTE = -5;
constexpr int CC_NEWLINE = -6;
constexpr int CC_DIGIT = -7;
constexpr int CC_BLANK = -8;
constexpr int CC_BUILTIN_CODE = -9;
constexpr int CC_KEYWORD_CODE = -10;
constexpr int CC_HEX = -11;
constexpr int CC_ILLEGAL = -20;

extern signed char char_class[256];  // byte 0 never reaches it (bad_zero)
extern unsigned char id_char[256];   // bytes that may continue a name
extern const char ascii_part[];      // the keyword code bytes (24 first)

Token Scanner();
int getch();     // next byte of ThisLine; a 0 byte is a compile error
void ungetch();
[[noreturn]] void bad_zero();
int EscapeChar(int c);
int MakeInt(std::string_view text);                 // -1 for more than 9 characters
std::optional<double> my_sscanf(std::string_view text);  // empty: no digit, bad exponent
std::string StringToken();
void ResetTP();
