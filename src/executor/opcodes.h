// The instruction set: one row per opcode, from which everything that must
// stay in step is generated (numbers, names, operand layouts, the emitter's
// result types, the executor's handler table, program load's conversion).
//
// Row: OPCODE(number, name, layout, result)
//   layout: one letter per operand word after the opcode word —
//     S symbol (record index; after load the record's region offset)
//     J jump   (1-based word position in the routine; after load the word's region offset)
//     N number (unchanged)
//   and three counted layouts:
//     "*" OP_CALL_ROUTINE: routine, arg_count S words, a target S word unless a procedure
//     "#" OP_BUILD_SEQ, OP_CONCAT_N: N count, count S items, S target
//   result: what every result of the opcode is known to be, whatever its operands.
#pragma once

// The result column uses these four codes. This one promises an integer whatever the operands are,
// as for OP_LENGTH or OP_FIND, so it belongs only on rows that can give nothing else.
constexpr int TYPE_INTEGER = 1;
// For instructions that build a sequence whenever they succeed, such as OP_CONCAT, OP_REPEAT and
// OP_SLICE.
constexpr int TYPE_SEQUENCE = 3;
// A number that may be held as an integer or as a double, as for OP_TIME. It promises less than
// TYPE_INTEGER but still rules out a sequence.
constexpr int TYPE_ATOM = 4;
// Makes no promise. It is also the entry for instructions that have no result at all, such as
// OP_STOP and OP_WHILE, so it does not show that a target word exists; the layout has to be
// consulted for the operands. OP_PLUS has this code while OP_PLUS_INT has TYPE_INTEGER.
constexpr int TYPE_OBJECT = 5;

// The argument is the name of a macro taking four parameters, which is applied to each row in
// turn. A new opcode goes at the end with the next number, and MAX_OPCODE rises with it. Every row
// but the last needs its trailing backslash, and a line comment between rows would swallow those
// after it. A jump is not always the last operand: OP_ENDFOR has it first. OP_ROUTINE_ID mixes
// symbols and plain numbers, so its letters must follow the exact word order, or load would
// convert the wrong words. Reserved rows keep the numbering free of gaps.
#define OSTRUNE_OPCODES(OPCODE) \
    OPCODE(  1, OP_LESS,                "SSS",    TYPE_OBJECT) \
    OPCODE(  2, OP_GREATER_EQ,          "SSS",    TYPE_OBJECT) \
    OPCODE(  3, OP_EQUALS,              "SSS",    TYPE_OBJECT) \
    OPCODE(  4, OP_NOT_EQUAL,           "SSS",    TYPE_OBJECT) \
    OPCODE(  5, OP_LESS_EQ,             "SSS",    TYPE_OBJECT) \
    OPCODE(  6, OP_GREATER,             "SSS",    TYPE_OBJECT) \
    OPCODE(  7, OP_NOT,                 "SS",     TYPE_OBJECT) \
    OPCODE(  8, OP_AND,                 "SSS",    TYPE_OBJECT) \
    OPCODE(  9, OP_OR,                  "SSS",    TYPE_OBJECT) \
    OPCODE( 10, OP_MINUS,               "SSS",    TYPE_OBJECT) \
    OPCODE( 11, OP_PLUS,                "SSS",    TYPE_OBJECT) \
    OPCODE( 12, OP_NEGATE,              "SS",     TYPE_OBJECT) \
    OPCODE( 13, OP_MULTIPLY,            "SSS",    TYPE_OBJECT) \
    OPCODE( 14, OP_DIVIDE,              "SSS",    TYPE_OBJECT) \
    OPCODE( 15, OP_CONCAT,              "SSS",    TYPE_SEQUENCE) \
    OPCODE( 16, OP_ASSIGN_SUBS,         "SSS",    TYPE_OBJECT) \
    OPCODE( 17, OP_GETS,                "SS",     TYPE_OBJECT) \
    OPCODE( 18, OP_ASSIGN,              "SS",     TYPE_OBJECT) \
    OPCODE( 19, OP_PRINT,               "SS",     TYPE_OBJECT) \
    OPCODE( 20, OP_IF,                  "SJ",     TYPE_OBJECT) \
    OPCODE( 21, OP_FOR,                 "SSSSSJ", TYPE_OBJECT) \
    OPCODE( 22, OP_ENDWHILE,            "J",      TYPE_OBJECT) \
    OPCODE( 23, OP_ELSE,                "J",      TYPE_OBJECT) \
    OPCODE( 24, OP_OR_BITS,             "SSS",    TYPE_OBJECT) \
    OPCODE( 25, OP_SUBS,                "SSS",    TYPE_OBJECT) \
    OPCODE( 26, OP_XOR_BITS,            "SSS",    TYPE_OBJECT) \
    OPCODE( 27, OP_CALL_ROUTINE,        "*",      TYPE_OBJECT) \
    OPCODE( 28, OP_RETURN_FUNC,         "SS",     TYPE_OBJECT) \
    OPCODE( 29, OP_RETURN_PROC,         "S",      TYPE_OBJECT) \
    OPCODE( 30, OP_CHECK_ASSIGNED,      "S",      TYPE_OBJECT) \
    OPCODE( 31, OP_BUILD_SEQ,           "#",      TYPE_SEQUENCE) \
    OPCODE( 32, OP_REPEAT,              "SSS",    TYPE_SEQUENCE) \
    OPCODE( 33, OP_GETC,                "SS",     TYPE_INTEGER) \
    OPCODE( 34, OP_STOP,                "",       TYPE_OBJECT) \
    OPCODE( 35, OP_APPEND,              "SSS",    TYPE_SEQUENCE) \
    OPCODE( 36, OP_QPRINT,              "SS",     TYPE_OBJECT) \
    OPCODE( 37, OP_OPEN,                "SSS",    TYPE_INTEGER) \
    OPCODE( 38, OP_PRINTF,              "SSS",    TYPE_OBJECT) \
    OPCODE( 39, OP_ENDFOR,              "JSSS",   TYPE_OBJECT) \
    OPCODE( 40, OP_OBJECT,              "SS",     TYPE_INTEGER) \
    OPCODE( 41, OP_SQRT,                "SS",     TYPE_OBJECT) \
    OPCODE( 42, OP_LENGTH,              "SS",     TYPE_INTEGER) \
    OPCODE( 43, OP_MISSING_RETURN,      "",       TYPE_OBJECT) \
    OPCODE( 44, OP_PUTS,                "SS",     TYPE_OBJECT) \
    OPCODE( 45, OP_ASSIGN_SLICE,        "SSSS",   TYPE_OBJECT) \
    OPCODE( 46, OP_SLICE,               "SSSS",   TYPE_SEQUENCE) \
    OPCODE( 47, OP_WHILE,               "SJ",     TYPE_OBJECT) \
    OPCODE( 48, OP_ENDFOR_INT_UP,       "JSSS",   TYPE_OBJECT) \
    OPCODE( 49, OP_ENDFOR_UP,           "JSSS",   TYPE_OBJECT) \
    OPCODE( 50, OP_ENDFOR_DOWN,         "JSSS",   TYPE_OBJECT) \
    OPCODE( 51, OP_NOT_BITS,            "SS",     TYPE_OBJECT) \
    OPCODE( 52, OP_ENDFOR_INT_DOWN,     "JSSS",   TYPE_OBJECT) \
    OPCODE( 53, OP_SPRINTF,             "SSS",    TYPE_SEQUENCE) \
    OPCODE( 54, OP_ENDFOR_INT_UP1,      "JSSS",   TYPE_OBJECT) \
    OPCODE( 55, OP_ENDFOR_INT_DOWN1,    "JSSS",   TYPE_OBJECT) \
    OPCODE( 56, OP_AND_BITS,            "SSS",    TYPE_OBJECT) \
    OPCODE( 57, OP_PREPEND,             "SSS",    TYPE_SEQUENCE) \
    OPCODE( 58, OP_STARTLINE,           "N",      TYPE_OBJECT) \
    OPCODE( 59, OP_CLEAR_SCREEN,        "",       TYPE_OBJECT) \
    OPCODE( 60, OP_POSITION,            "SS",     TYPE_OBJECT) \
    OPCODE( 61, OP_EXIT,                "J",      TYPE_OBJECT) \
    OPCODE( 62, OP_RAND,                "SS",     TYPE_OBJECT) \
    OPCODE( 63, OP_FLOOR_DIV,           "SSS",    TYPE_OBJECT) \
    OPCODE( 64, OP_TRACE,               "S",      TYPE_OBJECT) \
    OPCODE( 65, OP_TYPE_CHECK,          "",       TYPE_OBJECT) \
    OPCODE( 66, OP_FLOOR_DIV2,          "SSS",    TYPE_OBJECT) \
    OPCODE( 67, OP_ATOM,                "SS",     TYPE_INTEGER) \
    OPCODE( 68, OP_SEQUENCE,            "SS",     TYPE_INTEGER) \
    OPCODE( 69, OP_DATE,                "S",      TYPE_OBJECT) \
    OPCODE( 70, OP_TIME,                "S",      TYPE_ATOM) \
    OPCODE( 71, OP_REMAINDER,           "SSS",    TYPE_OBJECT) \
    OPCODE( 72, OP_POWER,               "SSS",    TYPE_OBJECT) \
    OPCODE( 73, OP_ARCTAN,              "SS",     TYPE_OBJECT) \
    OPCODE( 74, OP_LOG,                 "SS",     TYPE_OBJECT) \
    OPCODE( 75, OP_RESERVED_75,         "S",      TYPE_OBJECT) \
    OPCODE( 76, OP_COMPARE,             "SSS",    TYPE_INTEGER) \
    OPCODE( 77, OP_FIND,                "SSS",    TYPE_INTEGER) \
    OPCODE( 78, OP_MATCH,               "SSS",    TYPE_INTEGER) \
    OPCODE( 79, OP_GET_KEY,             "S",      TYPE_INTEGER) \
    OPCODE( 80, OP_SIN,                 "SS",     TYPE_OBJECT) \
    OPCODE( 81, OP_COS,                 "SS",     TYPE_OBJECT) \
    OPCODE( 82, OP_TAN,                 "SS",     TYPE_OBJECT) \
    OPCODE( 83, OP_FLOOR,               "SS",     TYPE_OBJECT) \
    OPCODE( 84, OP_ASSIGN_SUBS_CHECK,   "SSS",    TYPE_OBJECT) \
    OPCODE( 85, OP_BUILD_SEQ2,          "SSS",    TYPE_SEQUENCE) \
    OPCODE( 86, OP_CLOSE,               "S",      TYPE_OBJECT) \
    OPCODE( 87, OP_DISPLAY_VAR,         "S",      TYPE_OBJECT) \
    OPCODE( 88, OP_ERASE_PRIVATES,      "S",      TYPE_OBJECT) \
    OPCODE( 89, OP_UPDATE_GLOBALS,      "",       TYPE_OBJECT) \
    OPCODE( 90, OP_ERASE_SYMBOL,        "S",      TYPE_OBJECT) \
    OPCODE( 91, OP_GETENV,              "SS",     TYPE_OBJECT) \
    OPCODE( 92, OP_SUBS_CHECK,          "SSS",    TYPE_OBJECT) \
    OPCODE( 93, OP_PLUS1,               "SSS",    TYPE_OBJECT) \
    OPCODE( 94, OP_INTEGER,             "SS",     TYPE_INTEGER) \
    OPCODE( 95, OP_LHS_SUBS,            "SSSS",   TYPE_OBJECT) \
    OPCODE( 96, OP_INTEGER_CHECK,       "S",      TYPE_OBJECT) \
    OPCODE( 97, OP_SEQUENCE_CHECK,      "S",      TYPE_OBJECT) \
    OPCODE( 98, OP_DIV2,                "SSS",    TYPE_OBJECT) \
    OPCODE( 99, OP_SYSTEM,              "SS",     TYPE_OBJECT) \
    OPCODE(100, OP_COMMAND_LINE,        "S",      TYPE_SEQUENCE) \
    OPCODE(101, OP_ATOM_CHECK,          "S",      TYPE_OBJECT) \
    OPCODE(102, OP_IF_LESS,             "SSJ",    TYPE_OBJECT) \
    OPCODE(103, OP_IF_GREATER_EQ,       "SSJ",    TYPE_OBJECT) \
    OPCODE(104, OP_IF_EQUALS,           "SSJ",    TYPE_OBJECT) \
    OPCODE(105, OP_IF_NOT_EQUAL,        "SSJ",    TYPE_OBJECT) \
    OPCODE(106, OP_IF_LESS_EQ,          "SSJ",    TYPE_OBJECT) \
    OPCODE(107, OP_IF_GREATER,          "SSJ",    TYPE_OBJECT) \
    OPCODE(108, OP_IF_NOT,              "SJ",     TYPE_OBJECT) \
    OPCODE(109, OP_CHECK_ASSIGNED_ONCE, "S",      TYPE_OBJECT) \
    OPCODE(110, OP_ASSIGNED_CHECKED,    "N",      TYPE_OBJECT) \
    OPCODE(111, OP_MACHINE_FUNC,        "SSS",    TYPE_OBJECT) \
    OPCODE(112, OP_MACHINE_PROC,        "SS",     TYPE_OBJECT) \
    OPCODE(113, OP_ASSIGN_INT,          "SS",     TYPE_INTEGER) \
    OPCODE(114, OP_SUBS_INT,            "SSS",    TYPE_INTEGER) \
    OPCODE(115, OP_PLUS_INT,            "SSS",    TYPE_INTEGER) \
    OPCODE(116, OP_MINUS_INT,           "SSS",    TYPE_INTEGER) \
    OPCODE(117, OP_PLUS1_INT,           "SSS",    TYPE_INTEGER) \
    OPCODE(118, OP_ASSIGN_SUBS_INT,     "SSS",    TYPE_OBJECT) \
    OPCODE(119, OP_IF_LESS_INT,         "SSJ",    TYPE_OBJECT) \
    OPCODE(120, OP_IF_GREATER_EQ_INT,   "SSJ",    TYPE_OBJECT) \
    OPCODE(121, OP_IF_EQUALS_INT,       "SSJ",    TYPE_OBJECT) \
    OPCODE(122, OP_IF_NOT_EQUAL_INT,    "SSJ",    TYPE_OBJECT) \
    OPCODE(123, OP_IF_LESS_EQ_INT,      "SSJ",    TYPE_OBJECT) \
    OPCODE(124, OP_IF_GREATER_INT,      "SSJ",    TYPE_OBJECT) \
    OPCODE(125, OP_FOR_INT,             "SSSSSJ", TYPE_OBJECT) \
    OPCODE(126, OP_ABORT,               "S",      TYPE_OBJECT) \
    OPCODE(127, OP_PEEK,                "SS",     TYPE_OBJECT) \
    OPCODE(128, OP_POKE,                "SS",     TYPE_OBJECT) \
    OPCODE(129, OP_CALL,                "S",      TYPE_OBJECT) \
    OPCODE(130, OP_PIXEL,               "SS",     TYPE_OBJECT) \
    OPCODE(131, OP_GET_PIXEL,           "SS",     TYPE_OBJECT) \
    OPCODE(132, OP_MEM_COPY,            "SSS",    TYPE_OBJECT) \
    OPCODE(133, OP_MEM_SET,             "SSS",    TYPE_OBJECT) \
    OPCODE(134, OP_C_PROC,              "SSS",    TYPE_OBJECT) \
    OPCODE(135, OP_C_FUNC,              "SSSS",   TYPE_OBJECT) \
    OPCODE(136, OP_ROUTINE_ID,          "SNSNS",  TYPE_INTEGER) \
    OPCODE(137, OP_CALLBACK_RETURN,     "",       TYPE_OBJECT) \
    OPCODE(138, OP_CALL_PROC,           "SS",     TYPE_OBJECT) \
    OPCODE(139, OP_CALL_FUNC,           "SSS",    TYPE_OBJECT) \
    OPCODE(140, OP_POKE4,               "SS",     TYPE_OBJECT) \
    OPCODE(141, OP_PEEK4S,              "SS",     TYPE_OBJECT) \
    OPCODE(142, OP_PEEK4U,              "SS",     TYPE_OBJECT) \
    OPCODE(143, OP_SC1_AND,             "SSJ",    TYPE_OBJECT) \
    OPCODE(144, OP_SC2_AND,             "SS",     TYPE_OBJECT) \
    OPCODE(145, OP_SC1_OR,              "SSJ",    TYPE_OBJECT) \
    OPCODE(146, OP_SC2_OR,              "SS",     TYPE_OBJECT) \
    OPCODE(147, OP_SC2_NULL,            "",       TYPE_OBJECT) \
    OPCODE(148, OP_SC1_AND_IF,          "SSJ",    TYPE_OBJECT) \
    OPCODE(149, OP_SC1_OR_IF,           "SSJ",    TYPE_OBJECT) \
    OPCODE(150, OP_ASSIGN_OP_SUBS,      "",       TYPE_OBJECT) \
    OPCODE(151, OP_SUBS_OPASSIGN,       "SSS",    TYPE_OBJECT) \
    OPCODE(152, OP_SLICE_OPASSIGN,      "SSSS",   TYPE_OBJECT) \
    OPCODE(153, OP_PROFILE,             "S",      TYPE_OBJECT) \
    OPCODE(154, OP_XOR,                 "SSS",    TYPE_OBJECT) \
    OPCODE(155, OP_EQUAL,               "SSS",    TYPE_INTEGER) \
    OPCODE(156, OP_SYSTEM_EXEC,         "SSS",    TYPE_INTEGER) \
    OPCODE(157, OP_PLATFORM,            "S",      TYPE_INTEGER) \
    OPCODE(158, OP_RESERVED_158,        "",       TYPE_OBJECT) \
    OPCODE(159, OP_CONCAT_N,            "#",      TYPE_SEQUENCE) \
    OPCODE(160, OP_RESERVED_160,        "",       TYPE_OBJECT) \
    OPCODE(161, OP_RESERVED_161,        "",       TYPE_OBJECT) \
    OPCODE(162, OP_CELL_LENGTH,         "SS",     TYPE_INTEGER) \
    OPCODE(163, OP_LHS_SUBS1,           "SSSS",   TYPE_OBJECT) \
    OPCODE(164, OP_CELL_ASSIGN_SUBS,    "SSS",    TYPE_OBJECT) \
    OPCODE(165, OP_CELL_ASSIGN_SLICE,   "SSSS",   TYPE_OBJECT) \
    OPCODE(166, OP_CELL_SUBS_OPASSIGN,  "SSS",    TYPE_OBJECT) \
    OPCODE(167, OP_CELL_SLICE_OPASSIGN, "SSSS",   TYPE_OBJECT) \
    OPCODE(168, OP_LHS_SUBS1_COPY,      "SSSS",   TYPE_OBJECT) \
    OPCODE(169, OP_TASK_CREATE,         "SSS",    TYPE_ATOM) \
    OPCODE(170, OP_TASK_SCHEDULE,       "SS",     TYPE_OBJECT) \
    OPCODE(171, OP_TASK_YIELD,          "",       TYPE_OBJECT) \
    OPCODE(172, OP_TASK_SELF,           "S",      TYPE_ATOM) \
    OPCODE(173, OP_TASK_SUSPEND,        "S",      TYPE_OBJECT) \
    OPCODE(174, OP_TASK_LIST,           "S",      TYPE_SEQUENCE) \
    OPCODE(175, OP_TASK_STATUS,         "SS",     TYPE_INTEGER) \
    OPCODE(176, OP_TASK_CLOCK_STOP,     "",       TYPE_OBJECT) \
    OPCODE(177, OP_TASK_CLOCK_START,    "",       TYPE_OBJECT) \
    OPCODE(178, OP_FIND_FROM,           "SSSS",   TYPE_INTEGER) \
    OPCODE(179, OP_MATCH_FROM,          "SSSS",   TYPE_INTEGER)

// An unscoped enum, so an opcode converts to int by itself and can index opcode_info or be passed
// to the functions below.
enum Opcode {
// Takes number and name from the row and drops the rest; row 1 becomes "OP_LESS = 1,". The comma
// left after the last row is allowed in an enum. Each helper macro is undefined right after its
// use, so it stays local to one expansion.
#define OSTRUNE_OPCODE_ENUM(number, name, layout, result) name = number,
    OSTRUNE_OPCODES(OSTRUNE_OPCODE_ENUM)
#undef OSTRUNE_OPCODE_ENUM
};

// Kept by hand, since it sizes the table below. The checks in opcode_check stop the build when it
// and the rows disagree.
constexpr int MAX_OPCODE = 179;

// Indexed by opcode number; entry 0 is unused.
struct OpcodeInfo {
    // The spelling of the enumerator, made from the row by the # operator, so it cannot drift from
    // the enum: row 20 gives "OP_IF".
    const char *name;
    // One letter per operand word, without the opcode word. An empty string means no operands,
    // while a leading '*' or '#' means that the length depends on the instruction itself.
    const char *layout;
    // One of the TYPE_ codes above.
    int result;
};

// Filled by position, not by number: the row written n-th lands at index n because the filler
// entry takes index 0. Looking up opcode_info[OP_IF] is therefore right only while the rows stand
// in numerical order, which the checks below enforce. Being inline, the table is one object shared
// by every source file that includes it.
inline constexpr OpcodeInfo opcode_info[MAX_OPCODE + 1] = {
    {"", "", TYPE_OBJECT},
#define OSTRUNE_OPCODE_INFO(number, name, layout, result) {#name, layout, result},
    OSTRUNE_OPCODES(OSTRUNE_OPCODE_INFO)
#undef OSTRUNE_OPCODE_INFO
};

namespace opcode_check {
// Ignores its arguments; each row adds one term to the sum.
#define OSTRUNE_OPCODE_COUNT(number, name, layout, result) +1
// Expands to 0 +1 +1 and so on, giving 179 for the present rows. The leading 0 is the value the
// terms are added to.
constexpr int count = 0 OSTRUNE_OPCODES(OSTRUNE_OPCODE_COUNT);
#undef OSTRUNE_OPCODE_COUNT
// Catches a row added or removed without changing MAX_OPCODE. Too few rows would otherwise leave
// entries at the end of opcode_info with null strings. The count alone does not notice two swapped
// rows or a repeated number; the next check does.
static_assert(count == MAX_OPCODE, "one row per opcode 1..179");
// The rows expand into one test each inside the body, and the whole function is evaluated while
// compiling.
constexpr bool numbered_in_order() {
    // Starts at 1 because index 0 of opcode_info is the filler.
    int expected = 1;
// Compares first and advances afterwards. Rows numbered 1, 2, 4 would fail at the third, where 4
// meets an expected 3; a repeated number fails in the same way.
#define OSTRUNE_OPCODE_SEQ(number, name, layout, result) if (number != expected++) return false;
    OSTRUNE_OPCODES(OSTRUNE_OPCODE_SEQ)
#undef OSTRUNE_OPCODE_SEQ
    return true;
}
// Ties the enum to the table. With two rows swapped, the enum values would still be right, but
// opcode_info would return the neighbour's name and layout, and anything that steps through code
// by layout would lose its place.
static_assert(numbered_in_order(), "rows are numbered 1..179 in order");
}  // namespace opcode_check

// Opcodes that never reach program load.
constexpr bool is_unknown_opcode(int op) {
    // These three still have rows, because removing one would leave a gap in the numbering.
    // OP_RESERVED_75, OP_RESERVED_160 and OP_RESERVED_161 are not in the list and give false.
    return op == OP_SC2_NULL || op == OP_ASSIGN_OP_SUBS || op == OP_RESERVED_158;
}

// Words of an instruction with a fixed layout, the opcode word included;
// 0 for the counted layouts.
constexpr int opcode_fixed_length(int op) {
    // op must lie in 0..MAX_OPCODE, as the index is not checked here; in a constant expression a
    // value outside fails to compile.
    const char *l = opcode_info[op].layout;
    // The caller must treat 0 as "read the instruction", not as a distance to advance, or a walk
    // over the code would stand still. OP_BUILD_SEQ with 3 items takes 6 words: opcode, count,
    // three items and target. OP_CALL_ROUTINE with 2 arguments takes 5 words for a function and 4
    // for a procedure, which has no target.
    if (l[0] == '*' || l[0] == '#') return 0;
    // Counts the opcode word itself.
    int n = 1;
    while (*l++) n++;
    // The loop has added one for each letter and stopped at the closing zero, so "SSJ" gives 4 and
    // an empty layout stays at 1.
    return n;
}
// Tests the count at both extremes: the longest fixed layout, "SSSSSJ", is 1 + 6 = 7 words, and an
// instruction without operands is 1.
static_assert(opcode_fixed_length(OP_FOR) == 7 && opcode_fixed_length(OP_STOP) == 1);
