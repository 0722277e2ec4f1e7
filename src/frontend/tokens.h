// Token numbers the scanner hands to the parser. The numbers of the operators
// and of not/and/or/xor/if/for/else/while/exit are the opcodes that implement
// them, so the parser can emit a token number as the opcode itself.
#pragma once

#include "handoff/handoff.h"

constexpr int TK_LESS = 1;
constexpr int TK_GREATER_EQ = 2;
constexpr int TK_EQUALS_SIGN = 3;
constexpr int TK_NOT_EQUAL = 4;
constexpr int TK_LESS_EQ = 5;
constexpr int TK_GREATER = 6;
constexpr int TK_NOT = 7;
constexpr int TK_AND = 8;
constexpr int TK_OR = 9;
constexpr int TK_MINUS = 10;
constexpr int TK_PLUS = 11;
constexpr int TK_STAR = 13;
constexpr int TK_SLASH = 14;
constexpr int TK_AMPERSAND = 15;
constexpr int TK_IF = 20;
constexpr int TK_FOR = 21;
constexpr int TK_ELSE = 23;
constexpr int TK_PROC_NAME = 27;
constexpr int TK_WHILE = 47;
constexpr int TK_EXIT = 61;
constexpr int TK_XOR = 154;
constexpr int TK_END = 402;
constexpr int TK_TO = 403;
constexpr int TK_BY = 404;
constexpr int TK_PROCEDURE = 405;
constexpr int TK_FUNCTION = 406;
constexpr int TK_THEN = 409;
constexpr int TK_DO = 410;
constexpr int TK_GLOBAL = 411;
constexpr int TK_RETURN = 412;
constexpr int TK_ELSIF = 413;
constexpr int TK_TYPE = 415;
constexpr int TK_CONSTANT = 416;
constexpr int TK_INCLUDE = 417;
constexpr int TK_WITH = 419;
constexpr int TK_WITHOUT = 420;
constexpr int TK_FUNC_NAME = 501;
constexpr int TK_NUMBER = 502;
constexpr int TK_STRING = 503;
constexpr int TK_TYPE_NAME = 504;
constexpr int TK_QUALIFIED_VAR = 515;
constexpr int TK_SLICE = 516;
constexpr int TK_PLUS_EQUALS = 518;
constexpr int TK_MINUS_EQUALS = 519;
constexpr int TK_STAR_EQUALS = 520;
constexpr int TK_SLASH_EQUALS = 521;
constexpr int TK_AMPERSAND_EQUALS = 522;
constexpr int TK_NAMESPACE = 523;
constexpr int TK_QUALIFIED_FUNC = 524;
constexpr int TK_QUALIFIED_PROC = 525;
constexpr int TK_QUALIFIED_TYPE = 526;
constexpr int TK_BANG = -1;
constexpr int TK_NEWLINE = -6;  // never returned by the scanner; named in messages
constexpr int TK_ILLEGAL_CHAR = -20;
constexpr int TK_END_OF_FILE = -21;
constexpr int TK_DOLLAR = -22;
constexpr int TK_COLON = -23;
constexpr int TK_OPEN_BRACE = -24;
constexpr int TK_CLOSE_BRACE = -25;
constexpr int TK_OPEN_PAREN = -26;
constexpr int TK_CLOSE_PAREN = -27;
constexpr int TK_OPEN_BRACKET = -28;
constexpr int TK_CLOSE_BRACKET = -29;
constexpr int TK_COMMA = -30;
constexpr int TK_QUESTION = -31;
constexpr int TK_VARIABLE = -100;

// The executor tells records apart by these tokens.
static_assert(TK_PROC_NAME == ROUTINE_PROC && TK_FUNC_NAME == ROUTINE_FUNC && TK_TYPE_NAME == ROUTINE_TYPE);
static_assert(TK_VARIABLE == VARIABLE_TOKEN && TK_NAMESPACE == NAMESPACE_TOKEN);

// What the scanner returns. For a name, `entry` is the symbol-table entry that
// lookup found; for a number or string, the literal's entry; otherwise 0.
struct Token {
    int number;
    int entry;
};
inline bool operator==(const Token &a, const Token &b) {
    return a.number == b.number && a.entry == b.entry;
}
