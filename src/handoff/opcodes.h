// The instruction set: one row per opcode, from which everything that must
// stay in step is generated (numbers, names, operand layouts, the emitter's
// result types and shapes, the executor's handler table, program load's
// conversion and checks, the IL lister).
//
// Row: OPCODE(number, name, layout, result, shape, flags, base) /* meaning */
//   layout: one letter per operand word after the opcode word —
//     S symbol (record index; after load the record's region offset)
//     J jump   (1-based word position in the routine; after load the word's region offset)
//     N number (unchanged)
//   and two counted layouts:
//     "*" OP_CALL_ROUTINE: routine, arg_count S words, a target S word unless a procedure
//     "#" OP_BUILD_SEQ, OP_CONCAT_N: N count, count S items, S target
//   result: what every result of the opcode is known to be, whatever its operands.
//   shape: how emit_op lays the instruction out from the operand stack —
//     UNARY, BINARY  1 or 2 operands popped, then a new temporary as target,
//                    marked integer when `result` is TYPE_INTEGER;
//     UNARY_INH, BINARY_INH  ... or when every operand is an integer;
//     FUNC     every operand but the target popped, a new temporary as target, unmarked;
//     PROC     every operand popped, no target;
//     TARGET   a new temporary as the only operand, marked as for UNARY;
//     TARGET_INT  the same, always marked integer;
//     BARE     the opcode word alone: the caller appends the operand words;
//     CUSTOM   a case of its own in emit_op;
//     NONE     never asked of emit_op: made by the emitter's or the parser's
//              rewrites, by the executor, or not at all.
//   flags: 0; REJECT program load refuses the word ("UNKNOWN IL OPCODE");
//     RESERVED a number without an instruction; RESERVED_REJECT both.
//     Neither kind has a handler.
//   base: for a compare-and-jump, the value opcode it fuses with its jump
//     (OP_IF_LESS: OP_LESS); for an integer-only jump, its general form
//     (OP_IF_LESS_INT: OP_IF_LESS); else 0.
//   meaning: the operands in order (t the target) and what the instruction does.
#pragma once

#include <array>
#include <cstdint>

constexpr int TYPE_INTEGER = 1;
constexpr int TYPE_SEQUENCE = 3;
constexpr int TYPE_ATOM = 4;
constexpr int TYPE_OBJECT = 5;

#define OSTRUNE_OPCODES(OPCODE) \
    OPCODE(  1, OP_LESS,                "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := a < b (0/1, or per element) */                           \
    OPCODE(  2, OP_GREATER_EQ,          "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := a >= b */                                                \
    OPCODE(  3, OP_EQUALS,              "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := a = b (element-wise for sequences) */                    \
    OPCODE(  4, OP_NOT_EQUAL,           "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := a != b */                                                \
    OPCODE(  5, OP_LESS_EQ,             "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := a <= b */                                                \
    OPCODE(  6, OP_GREATER,             "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := a > b */                                                 \
    OPCODE(  7, OP_NOT,                 "SS",     TYPE_OBJECT,   UNARY_INH,  0,               0)                /* a t: t := not a */                                                   \
    OPCODE(  8, OP_AND,                 "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := a and b, both evaluated (value form) */                  \
    OPCODE(  9, OP_OR,                  "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := a or b, both evaluated (value form) */                   \
    OPCODE( 10, OP_MINUS,               "SSS",    TYPE_OBJECT,   BINARY,     0,               0)                /* a b t: t := a - b */                                                 \
    OPCODE( 11, OP_PLUS,                "SSS",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* a b t: t := a + b */                                                 \
    OPCODE( 12, OP_NEGATE,              "SS",     TYPE_OBJECT,   CUSTOM,     0,               0)                /* a t: t := -a */                                                      \
    OPCODE( 13, OP_MULTIPLY,            "SSS",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* a b t: t := a * b */                                                 \
    OPCODE( 14, OP_DIVIDE,              "SSS",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* a b t: t := a / b */                                                 \
    OPCODE( 15, OP_CONCAT,              "SSS",    TYPE_SEQUENCE, BINARY,     0,               0)                /* a b t: t := a & b */                                                 \
    OPCODE( 16, OP_ASSIGN_SUBS,         "SSS",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* seq i v: seq[i] := v; seq known to be a sequence */                  \
    OPCODE( 17, OP_GETS,                "SS",     TYPE_OBJECT,   UNARY,      0,               0)                /* file t: t := gets(file) */                                           \
    OPCODE( 18, OP_ASSIGN,              "SS",     TYPE_OBJECT,   CUSTOM,     0,               0)                /* source t: t := source */                                             \
    OPCODE( 19, OP_PRINT,               "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* file value: print(file, value) */                                    \
    OPCODE( 20, OP_IF,                  "SJ",     TYPE_OBJECT,   CUSTOM,     0,               0)                /* cond else: jump to else when cond is false */                        \
    OPCODE( 21, OP_FOR,                 "SSSSSJ", TYPE_OBJECT,   CUSTOM,     0,               0)                /* inc limit init routine var exit: start a for-loop */                 \
    OPCODE( 22, OP_ENDWHILE,            "J",      TYPE_OBJECT,   BARE,       0,               0)                /* top: jump back to the loop test */                                   \
    OPCODE( 23, OP_ELSE,                "J",      TYPE_OBJECT,   BARE,       0,               0)                /* end: jump over the else part */                                      \
    OPCODE( 24, OP_OR_BITS,             "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := or_bits(a, b) */                                         \
    OPCODE( 25, OP_SUBS,                "SSS",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* seq i t: t := seq[i]; seq known to be a sequence */                  \
    OPCODE( 26, OP_XOR_BITS,            "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := xor_bits(a, b) */                                        \
    OPCODE( 27, OP_CALL_ROUTINE,        "*",      TYPE_OBJECT,   CUSTOM,     0,               0)                /* routine args.. [t]: call; t only for a function or type */           \
    OPCODE( 28, OP_RETURN_FUNC,         "SS",     TYPE_OBJECT,   CUSTOM,     0,               0)                /* routine value: return value from a function or type */               \
    OPCODE( 29, OP_RETURN_PROC,         "S",      TYPE_OBJECT,   CUSTOM,     0,               0)                /* routine: return from a procedure */                                  \
    OPCODE( 30, OP_CHECK_ASSIGNED,      "S",      TYPE_OBJECT,   BARE,       0,               0)                /* var: fail if var holds NOVALUE (checked every time) */               \
    OPCODE( 31, OP_BUILD_SEQ,           "#",      TYPE_SEQUENCE, CUSTOM,     0,               0)                /* n items.. t: t := the n items as a sequence, last listed first */    \
    OPCODE( 32, OP_REPEAT,              "SSS",    TYPE_SEQUENCE, BINARY,     0,               0)                /* item count t: t := repeat(item, count) */                            \
    OPCODE( 33, OP_GETC,                "SS",     TYPE_INTEGER,  UNARY,      0,               0)                /* file t: t := getc(file) */                                           \
    OPCODE( 34, OP_STOP,                "",       TYPE_OBJECT,   BARE,       0,               0)                /* end of the main program */                                           \
    OPCODE( 35, OP_APPEND,              "SSS",    TYPE_SEQUENCE, BINARY,     0,               0)                /* seq item t: t := append(seq, item) */                                \
    OPCODE( 36, OP_QPRINT,              "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* file v: the ? statement: pretty print and newline */                 \
    OPCODE( 37, OP_OPEN,                "SSS",    TYPE_INTEGER,  BINARY,     0,               0)                /* name mode t: t := open(name, mode) */                                \
    OPCODE( 38, OP_PRINTF,              "SSS",    TYPE_OBJECT,   PROC,       0,               0)                /* file format values: printf(file, format, values) */                  \
    OPCODE( 39, OP_ENDFOR,              "JSSS",   TYPE_OBJECT,   CUSTOM,     0,               0)                /* body limit var inc: loop end, any increment */                       \
    OPCODE( 40, OP_OBJECT,              "SS",     TYPE_INTEGER,  UNARY,      0,               0)                /* value t: t := 1 */                                                   \
    OPCODE( 41, OP_SQRT,                "SS",     TYPE_OBJECT,   UNARY,      0,               0)                /* a t: t := sqrt(a) */                                                 \
    OPCODE( 42, OP_LENGTH,              "SS",     TYPE_INTEGER,  UNARY,      0,               0)                /* seq t: t := length(seq) */                                           \
    OPCODE( 43, OP_MISSING_RETURN,      "",       TYPE_OBJECT,   BARE,       0,               0)                /* end of a function body reached: run-time error */                    \
    OPCODE( 44, OP_PUTS,                "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* file text: puts(file, text) */                                       \
    OPCODE( 45, OP_ASSIGN_SLICE,        "SSSS",   TYPE_OBJECT,   PROC,       0,               0)                /* seq start end value: seq[start..end] := value */                     \
    OPCODE( 46, OP_SLICE,               "SSSS",   TYPE_SEQUENCE, FUNC,       0,               0)                /* seq start end t: t := seq[start..end] */                             \
    OPCODE( 47, OP_WHILE,               "SJ",     TYPE_OBJECT,   CUSTOM,     0,               0)                /* cond exit: jump to exit when cond is false */                        \
    OPCODE( 48, OP_ENDFOR_INT_UP,       "JSSS",   TYPE_OBJECT,   NONE,       0,               0)                /* body limit var inc: integer loop end, increment > 0 */               \
    OPCODE( 49, OP_ENDFOR_UP,           "JSSS",   TYPE_OBJECT,   NONE,       0,               0)                /* body limit var inc: loop end, increment >= 0 */                      \
    OPCODE( 50, OP_ENDFOR_DOWN,         "JSSS",   TYPE_OBJECT,   NONE,       0,               0)                /* body limit var inc: loop end, increment < 0 */                       \
    OPCODE( 51, OP_NOT_BITS,            "SS",     TYPE_OBJECT,   UNARY_INH,  0,               0)                /* a t: t := not_bits(a) */                                             \
    OPCODE( 52, OP_ENDFOR_INT_DOWN,     "JSSS",   TYPE_OBJECT,   NONE,       0,               0)                /* body limit var inc: integer loop end, increment < 0 */               \
    OPCODE( 53, OP_SPRINTF,             "SSS",    TYPE_SEQUENCE, BINARY,     0,               0)                /* format values t: t := sprintf(format, values) */                     \
    OPCODE( 54, OP_ENDFOR_INT_UP1,      "JSSS",   TYPE_OBJECT,   CUSTOM,     0,               0)                /* body limit var inc: integer loop end, increment 1 */                 \
    OPCODE( 55, OP_ENDFOR_INT_DOWN1,    "JSSS",   TYPE_OBJECT,   NONE,       0,               0)                /* body limit var inc: integer loop end, increment -1 */                \
    OPCODE( 56, OP_AND_BITS,            "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := and_bits(a, b) */                                        \
    OPCODE( 57, OP_PREPEND,             "SSS",    TYPE_SEQUENCE, BINARY,     0,               0)                /* seq item t: t := prepend(seq, item) */                               \
    OPCODE( 58, OP_STARTLINE,           "N",      TYPE_OBJECT,   BARE,       0,               0)                /* N line: a source line begins (profile count, trace) */               \
    OPCODE( 59, OP_CLEAR_SCREEN,        "",       TYPE_OBJECT,   BARE,       0,               0)                /* clear_screen() */                                                    \
    OPCODE( 60, OP_POSITION,            "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* line column: position(line, column) */                               \
    OPCODE( 61, OP_EXIT,                "J",      TYPE_OBJECT,   BARE,       0,               0)                /* end: exit statement: jump out of the loop */                         \
    OPCODE( 62, OP_RAND,                "SS",     TYPE_OBJECT,   UNARY_INH,  0,               0)                /* range t: t := rand(range) */                                         \
    OPCODE( 63, OP_FLOOR_DIV,           "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: t := floor(a / b) */                                          \
    OPCODE( 64, OP_TRACE,               "S",      TYPE_OBJECT,   CUSTOM,     0,               0)                /* mode: trace(mode) */                                                 \
    OPCODE( 65, OP_TYPE_CHECK,          "",       TYPE_OBJECT,   CUSTOM,     0,               0)                /* check the result of the type call just made */                       \
    OPCODE( 66, OP_FLOOR_DIV2,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a two t: t := floor(a / 2) */                                        \
    OPCODE( 67, OP_ATOM,                "SS",     TYPE_INTEGER,  UNARY,      0,               0)                /* value t: t := atom(value) */                                         \
    OPCODE( 68, OP_SEQUENCE,            "SS",     TYPE_INTEGER,  UNARY,      0,               0)                /* value t: t := sequence(value) */                                     \
    OPCODE( 69, OP_DATE,                "S",      TYPE_OBJECT,   TARGET,     0,               0)                /* t: t := date() */                                                    \
    OPCODE( 70, OP_TIME,                "S",      TYPE_ATOM,     TARGET,     0,               0)                /* t: t := time() */                                                    \
    OPCODE( 71, OP_REMAINDER,           "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := remainder(a, b) */                                       \
    OPCODE( 72, OP_POWER,               "SSS",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* a b t: t := power(a, b) */                                           \
    OPCODE( 73, OP_ARCTAN,              "SS",     TYPE_OBJECT,   UNARY,      0,               0)                /* a t: t := arctan(a) */                                               \
    OPCODE( 74, OP_LOG,                 "SS",     TYPE_OBJECT,   UNARY,      0,               0)                /* a t: t := log(a) */                                                  \
    OPCODE( 75, OP_RESERVED_75,         "S",      TYPE_OBJECT,   NONE,       RESERVED,        0)                /* no handler */                                                        \
    OPCODE( 76, OP_COMPARE,             "SSS",    TYPE_INTEGER,  BINARY,     0,               0)                /* a b t: t := compare(a, b) */                                         \
    OPCODE( 77, OP_FIND,                "SSS",    TYPE_INTEGER,  BINARY,     0,               0)                /* item seq t: t := find(item, seq) */                                  \
    OPCODE( 78, OP_MATCH,               "SSS",    TYPE_INTEGER,  BINARY,     0,               0)                /* pattern seq t: t := match(pattern, seq) */                           \
    OPCODE( 79, OP_GET_KEY,             "S",      TYPE_INTEGER,  TARGET,     0,               0)                /* t: t := get_key() */                                                 \
    OPCODE( 80, OP_SIN,                 "SS",     TYPE_OBJECT,   UNARY,      0,               0)                /* a t: t := sin(a) */                                                  \
    OPCODE( 81, OP_COS,                 "SS",     TYPE_OBJECT,   UNARY,      0,               0)                /* a t: t := cos(a) */                                                  \
    OPCODE( 82, OP_TAN,                 "SS",     TYPE_OBJECT,   UNARY,      0,               0)                /* a t: t := tan(a) */                                                  \
    OPCODE( 83, OP_FLOOR,               "SS",     TYPE_OBJECT,   CUSTOM,     0,               0)                /* a t: t := floor(a) */                                                \
    OPCODE( 84, OP_ASSIGN_SUBS_CHECK,   "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* seq i v: seq[i] := v, checking that seq is a sequence */             \
    OPCODE( 85, OP_BUILD_SEQ2,          "SSS",    TYPE_SEQUENCE, NONE,       0,               0)                /* second first t: t := {first, second} */                              \
    OPCODE( 86, OP_CLOSE,               "S",      TYPE_OBJECT,   PROC,       0,               0)                /* file: close(file) */                                                 \
    OPCODE( 87, OP_DISPLAY_VAR,         "S",      TYPE_OBJECT,   BARE,       0,               0)                /* var: trace: show var's new value */                                  \
    OPCODE( 88, OP_ERASE_PRIVATES,      "S",      TYPE_OBJECT,   BARE,       0,               0)                /* routine: trace: drop the routine's privates from the display */      \
    OPCODE( 89, OP_UPDATE_GLOBALS,      "",       TYPE_OBJECT,   BARE,       0,               0)                /* trace: refresh displayed global variables */                         \
    OPCODE( 90, OP_ERASE_SYMBOL,        "S",      TYPE_OBJECT,   BARE,       0,               0)                /* var: trace: remove var from the display */                           \
    OPCODE( 91, OP_GETENV,              "SS",     TYPE_OBJECT,   UNARY,      0,               0)                /* name t: t := getenv(name) */                                         \
    OPCODE( 92, OP_SUBS_CHECK,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* seq i t: t := seq[i], checking that seq is a sequence */             \
    OPCODE( 93, OP_PLUS1,               "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a one t: t := a + 1 */                                               \
    OPCODE( 94, OP_INTEGER,             "SS",     TYPE_INTEGER,  UNARY,      0,               0)                /* value t: t := integer(value) */                                      \
    OPCODE( 95, OP_LHS_SUBS,            "SSSS",   TYPE_OBJECT,   CUSTOM,     0,               0)                /* cell i slot copy: slot := address of element i of cell's sequence */ \
    OPCODE( 96, OP_INTEGER_CHECK,       "S",      TYPE_OBJECT,   CUSTOM,     0,               0)                /* var: type check of a variable declared integer */                    \
    OPCODE( 97, OP_SEQUENCE_CHECK,      "S",      TYPE_OBJECT,   CUSTOM,     0,               0)                /* var: type check of a variable declared sequence */                   \
    OPCODE( 98, OP_DIV2,                "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a two t: t := a / 2 */                                               \
    OPCODE( 99, OP_SYSTEM,              "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* command mode: system(command, mode) */                               \
    OPCODE(100, OP_COMMAND_LINE,        "S",      TYPE_SEQUENCE, TARGET,     0,               0)                /* t: t := command_line() */                                            \
    OPCODE(101, OP_ATOM_CHECK,          "S",      TYPE_OBJECT,   CUSTOM,     0,               0)                /* var: type check of a variable declared atom */                       \
    OPCODE(102, OP_IF_LESS,             "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_LESS)          /* a b else: go on if a < b, else jump */                               \
    OPCODE(103, OP_IF_GREATER_EQ,       "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_GREATER_EQ)    /* a b else: go on if a >= b, else jump */                              \
    OPCODE(104, OP_IF_EQUALS,           "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_EQUALS)        /* a b else: go on if a = b, else jump */                               \
    OPCODE(105, OP_IF_NOT_EQUAL,        "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_NOT_EQUAL)     /* a b else: go on if a != b, else jump */                              \
    OPCODE(106, OP_IF_LESS_EQ,          "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_LESS_EQ)       /* a b else: go on if a <= b, else jump */                              \
    OPCODE(107, OP_IF_GREATER,          "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_GREATER)       /* a b else: go on if a > b, else jump */                               \
    OPCODE(108, OP_IF_NOT,              "SJ",     TYPE_OBJECT,   NONE,       0,               OP_NOT)           /* cond else: go on if cond is false, else jump */                      \
    OPCODE(109, OP_CHECK_ASSIGNED_ONCE, "S",      TYPE_OBJECT,   BARE,       0,               0)                /* var: fail if var is NOVALUE; then becomes OP_ASSIGNED_CHECKED */     \
    OPCODE(110, OP_ASSIGNED_CHECKED,    "N",      TYPE_OBJECT,   BARE,       0,               0)                /* ignored: does nothing, skips its operand word */                     \
    OPCODE(111, OP_MACHINE_FUNC,        "SSS",    TYPE_OBJECT,   BINARY,     0,               0)                /* code arg t: t := machine_func(code, arg) */                          \
    OPCODE(112, OP_MACHINE_PROC,        "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* code arg: machine_proc(code, arg) */                                 \
    OPCODE(113, OP_ASSIGN_INT,          "SS",     TYPE_INTEGER,  NONE,       0,               0)                /* source t: t := source, both integer */                               \
    OPCODE(114, OP_SUBS_INT,            "SSS",    TYPE_INTEGER,  NONE,       0,               0)                /* seq i t: t := seq[i], t an integer variable */                       \
    OPCODE(115, OP_PLUS_INT,            "SSS",    TYPE_INTEGER,  NONE,       0,               0)                /* a b t: t := a + b, all integer */                                    \
    OPCODE(116, OP_MINUS_INT,           "SSS",    TYPE_INTEGER,  NONE,       0,               0)                /* a b t: t := a - b, all integer */                                    \
    OPCODE(117, OP_PLUS1_INT,           "SSS",    TYPE_INTEGER,  NONE,       0,               0)                /* a one t: t := a + 1, t an integer variable */                        \
    OPCODE(118, OP_ASSIGN_SUBS_INT,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* seq i v: seq[i] := v, v an integer */                                \
    OPCODE(119, OP_IF_LESS_INT,         "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_IF_LESS)       /* a b else: OP_IF_LESS on integers */                                  \
    OPCODE(120, OP_IF_GREATER_EQ_INT,   "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_IF_GREATER_EQ) /* a b else: OP_IF_GREATER_EQ on integers */                            \
    OPCODE(121, OP_IF_EQUALS_INT,       "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_IF_EQUALS)     /* a b else: OP_IF_EQUALS on integers */                                \
    OPCODE(122, OP_IF_NOT_EQUAL_INT,    "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_IF_NOT_EQUAL)  /* a b else: OP_IF_NOT_EQUAL on integers */                             \
    OPCODE(123, OP_IF_LESS_EQ_INT,      "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_IF_LESS_EQ)    /* a b else: OP_IF_LESS_EQ on integers */                               \
    OPCODE(124, OP_IF_GREATER_INT,      "SSJ",    TYPE_OBJECT,   NONE,       0,               OP_IF_GREATER)    /* a b else: OP_IF_GREATER on integers */                               \
    OPCODE(125, OP_FOR_INT,             "SSSSSJ", TYPE_OBJECT,   CUSTOM,     0,               0)                /* inc limit init routine var exit: OP_FOR on integers */               \
    OPCODE(126, OP_ABORT,               "S",      TYPE_OBJECT,   PROC,       0,               0)                /* code: abort(code) */                                                 \
    OPCODE(127, OP_PEEK,                "SS",     TYPE_OBJECT,   UNARY_INH,  0,               0)                /* address t: t := peek(address or {address, n}) */                     \
    OPCODE(128, OP_POKE,                "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* address value: poke(address, byte or sequence of bytes) */           \
    OPCODE(129, OP_CALL,                "S",      TYPE_OBJECT,   PROC,       0,               0)                /* address: call(address): run machine code */                          \
    OPCODE(130, OP_PIXEL,               "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* color position: pixel(color, position) */                            \
    OPCODE(131, OP_GET_PIXEL,           "SS",     TYPE_OBJECT,   UNARY,      0,               0)                /* position t: t := get_pixel(position) */                              \
    OPCODE(132, OP_MEM_COPY,            "SSS",    TYPE_OBJECT,   PROC,       0,               0)                /* dest src n: mem_copy(dest, src, n) */                                \
    OPCODE(133, OP_MEM_SET,             "SSS",    TYPE_OBJECT,   PROC,       0,               0)                /* dest byte n: mem_set(dest, byte, n) */                               \
    OPCODE(134, OP_C_PROC,              "SSS",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* id args routine: c_proc(id, args) */                                 \
    OPCODE(135, OP_C_FUNC,              "SSSS",   TYPE_OBJECT,   CUSTOM,     0,               0)                /* id args routine t: t := c_func(id, args) */                          \
    OPCODE(136, OP_ROUTINE_ID,          "SNSNS",  TYPE_INTEGER,  CUSTOM,     0,               0)                /* routine n name file t: t := routine_id(name) among records 1..n */   \
    OPCODE(137, OP_CALLBACK_RETURN,     "",       TYPE_OBJECT,   BARE,       0,               0)                /* leave the executor (end of a nested run for a call-back) */          \
    OPCODE(138, OP_CALL_PROC,           "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* id args: call_proc(id, args) */                                      \
    OPCODE(139, OP_CALL_FUNC,           "SSS",    TYPE_OBJECT,   BINARY,     0,               0)                /* id args t: t := call_func(id, args) */                               \
    OPCODE(140, OP_POKE4,               "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* address value: poke4(address, value or sequence of values) */        \
    OPCODE(141, OP_PEEK4S,              "SS",     TYPE_OBJECT,   UNARY_INH,  0,               0)                /* address t: t := peek4s(address or {address, n}) */                   \
    OPCODE(142, OP_PEEK4U,              "SS",     TYPE_OBJECT,   UNARY_INH,  0,               0)                /* address t: t := peek4u(address or {address, n}) */                   \
    OPCODE(143, OP_SC1_AND,             "SSJ",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* a t end: and, first operand, as a value */                           \
    OPCODE(144, OP_SC2_AND,             "SS",     TYPE_OBJECT,   CUSTOM,     0,               0)                /* b t: and, second operand: t := truth of b */                         \
    OPCODE(145, OP_SC1_OR,              "SSJ",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* a t end: or, first operand, as a value */                            \
    OPCODE(146, OP_SC2_OR,              "SS",     TYPE_OBJECT,   CUSTOM,     0,               0)                /* b t: or, second operand: t := truth of b */                          \
    OPCODE(147, OP_SC2_NULL,            "",       TYPE_OBJECT,   CUSTOM,     REJECT,          0)                /* front-end marker: the condition is its right operand */              \
    OPCODE(148, OP_SC1_AND_IF,          "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a t else: and, first operand, in a condition */                      \
    OPCODE(149, OP_SC1_OR_IF,           "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a t then: or, first operand, in a condition */                       \
    OPCODE(150, OP_ASSIGN_OP_SUBS,      "",       TYPE_OBJECT,   CUSTOM,     REJECT,          0)                /* front-end marker: emitted as OP_ASSIGN_SUBS */                       \
    OPCODE(151, OP_SUBS_OPASSIGN,       "SSS",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* var i t: t := var[i] for var[i] op= ... */                           \
    OPCODE(152, OP_SLICE_OPASSIGN,      "SSSS",   TYPE_OBJECT,   CUSTOM,     0,               0)                /* var s e t: t := var[s..e] for var[s..e] op= ... */                   \
    OPCODE(153, OP_PROFILE,             "S",      TYPE_OBJECT,   PROC,       0,               0)                /* on: profile(on) */                                                   \
    OPCODE(154, OP_XOR,                 "SSS",    TYPE_OBJECT,   BINARY_INH, 0,               0)                /* a b t: t := a xor b */                                               \
    OPCODE(155, OP_EQUAL,               "SSS",    TYPE_INTEGER,  BINARY,     0,               0)                /* a b t: t := equal(a, b) */                                           \
    OPCODE(156, OP_SYSTEM_EXEC,         "SSS",    TYPE_INTEGER,  BINARY,     0,               0)                /* command mode t: t := system_exec(command, mode) */                   \
    OPCODE(157, OP_PLATFORM,            "S",      TYPE_INTEGER,  CUSTOM,     0,               0)                /* t: t := platform(); folded into the literal 3, never emitted */      \
    OPCODE(158, OP_RESERVED_158,        "",       TYPE_OBJECT,   NONE,       RESERVED_REJECT, 0)                /* no handler */                                                        \
    OPCODE(159, OP_CONCAT_N,            "#",      TYPE_SEQUENCE, CUSTOM,     0,               0)                /* n items.. t: t := the items concatenated, last listed first */       \
    OPCODE(160, OP_RESERVED_160,        "",       TYPE_OBJECT,   NONE,       RESERVED,        0)                /* no handler */                                                        \
    OPCODE(161, OP_RESERVED_161,        "",       TYPE_OBJECT,   NONE,       RESERVED,        0)                /* no handler */                                                        \
    OPCODE(162, OP_CELL_LENGTH,         "SS",     TYPE_INTEGER,  NONE,       0,               0)                /* cell t: t := length of the sequence in cell */                       \
    OPCODE(163, OP_LHS_SUBS1,           "SSSS",   TYPE_OBJECT,   CUSTOM,     0,               0)                /* var i slot copy: slot := address of var[i] */                        \
    OPCODE(164, OP_CELL_ASSIGN_SUBS,    "SSS",    TYPE_OBJECT,   PROC,       0,               0)                /* cell i v: element i of cell's sequence := v */                       \
    OPCODE(165, OP_CELL_ASSIGN_SLICE,   "SSSS",   TYPE_OBJECT,   PROC,       0,               0)                /* cell s e v: slice s..e of cell's sequence := v */                    \
    OPCODE(166, OP_CELL_SUBS_OPASSIGN,  "SSS",    TYPE_OBJECT,   CUSTOM,     0,               0)                /* cell i t: t := element i of cell's sequence, for op= */              \
    OPCODE(167, OP_CELL_SLICE_OPASSIGN, "SSSS",   TYPE_OBJECT,   CUSTOM,     0,               0)                /* cell s e t: t := slice s..e of cell's sequence, for op= */           \
    OPCODE(168, OP_LHS_SUBS1_COPY,      "SSSS",   TYPE_OBJECT,   CUSTOM,     0,               0)                /* var i slot copy: OP_LHS_SUBS1 on a fresh copy of var in copy */      \
    OPCODE(169, OP_TASK_CREATE,         "SSS",    TYPE_ATOM,     BINARY,     0,               0)                /* id args t: t := task_create(id, args) */                             \
    OPCODE(170, OP_TASK_SCHEDULE,       "SS",     TYPE_OBJECT,   PROC,       0,               0)                /* task schedule: task_schedule(task, schedule) */                      \
    OPCODE(171, OP_TASK_YIELD,          "",       TYPE_OBJECT,   BARE,       0,               0)                /* task_yield() */                                                      \
    OPCODE(172, OP_TASK_SELF,           "S",      TYPE_ATOM,     TARGET_INT, 0,               0)                /* t: t := task_self() */                                               \
    OPCODE(173, OP_TASK_SUSPEND,        "S",      TYPE_OBJECT,   PROC,       0,               0)                /* task: task_suspend(task) */                                          \
    OPCODE(174, OP_TASK_LIST,           "S",      TYPE_SEQUENCE, TARGET,     0,               0)                /* t: t := task_list() */                                               \
    OPCODE(175, OP_TASK_STATUS,         "SS",     TYPE_INTEGER,  UNARY_INH,  0,               0)                /* task t: t := task_status(task) */                                    \
    OPCODE(176, OP_TASK_CLOCK_STOP,     "",       TYPE_OBJECT,   BARE,       0,               0)                /* task_clock_stop() */                                                 \
    OPCODE(177, OP_TASK_CLOCK_START,    "",       TYPE_OBJECT,   BARE,       0,               0)                /* task_clock_start() */                                                \
    OPCODE(178, OP_FIND_FROM,           "SSSS",   TYPE_INTEGER,  FUNC,       0,               0)                /* x seq start t: t := find_from(x, seq, start) */                      \
    OPCODE(179, OP_MATCH_FROM,          "SSSS",   TYPE_INTEGER,  FUNC,       0,               0)                /* x seq start t: t := match_from(x, seq, start) */                     \
    OPCODE(180, OP_PLUS_ATOM,           "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS, then the OP_ATOM_CHECK of t after it */              \
    OPCODE(181, OP_MINUS_ATOM,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS, then the OP_ATOM_CHECK of t after it */             \
    OPCODE(182, OP_MULTIPLY_ATOM,       "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY, then the OP_ATOM_CHECK of t after it */          \
    OPCODE(183, OP_DIVIDE_ATOM,         "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_DIVIDE, then the OP_ATOM_CHECK of t after it */            \
    OPCODE(184, OP_LESS_IF,             "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_LESS, then the OP_IF/OP_WHILE of t after it */             \
    OPCODE(185, OP_GREATER_EQ_IF,       "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_GREATER_EQ, then the OP_IF/OP_WHILE of t after it */       \
    OPCODE(186, OP_EQUALS_IF,           "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_EQUALS, then the OP_IF/OP_WHILE of t after it */           \
    OPCODE(187, OP_NOT_EQUAL_IF,        "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_NOT_EQUAL, then the OP_IF/OP_WHILE of t after it */        \
    OPCODE(188, OP_LESS_EQ_IF,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_LESS_EQ, then the OP_IF/OP_WHILE of t after it */          \
    OPCODE(189, OP_GREATER_IF,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_GREATER, then the OP_IF/OP_WHILE of t after it */          \
    OPCODE(190, OP_LESS_AND_IF,         "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_LESS, then the OP_SC1_AND_IF of t after it */              \
    OPCODE(191, OP_GREATER_EQ_AND_IF,   "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_GREATER_EQ, then the OP_SC1_AND_IF of t after it */        \
    OPCODE(192, OP_EQUALS_AND_IF,       "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_EQUALS, then the OP_SC1_AND_IF of t after it */            \
    OPCODE(193, OP_NOT_EQUAL_AND_IF,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_NOT_EQUAL, then the OP_SC1_AND_IF of t after it */         \
    OPCODE(194, OP_LESS_EQ_AND_IF,      "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_LESS_EQ, then the OP_SC1_AND_IF of t after it */           \
    OPCODE(195, OP_GREATER_AND_IF,      "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_GREATER, then the OP_SC1_AND_IF of t after it */           \
    OPCODE(196, OP_SUBS_OPASSIGN_PLUS,  "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* var i t: OP_SUBS_OPASSIGN, OP_PLUS t, its store to var[i] */         \
    OPCODE(197, OP_SUBS_OPASSIGN_MINUS, "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* var i t: OP_SUBS_OPASSIGN, OP_MINUS t, its store to var[i] */        \
    OPCODE(198, OP_SUBS_OPASSIGN_MULTIPLY, "SSS",   TYPE_OBJECT,   NONE,       0,               0)              /* var i t: OP_SUBS_OPASSIGN, OP_MULTIPLY t, its store to var[i] */     \
    OPCODE(199, OP_PLUS_PLUS,           "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS into t, then the OP_PLUS that reads t */              \
    OPCODE(200, OP_PLUS_PLUS_ATOM,      "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS into t, then the OP_PLUS_ATOM that reads t */         \
    OPCODE(201, OP_PLUS_MINUS,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS into t, then the OP_MINUS that reads t */             \
    OPCODE(202, OP_PLUS_MINUS_ATOM,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS into t, then the OP_MINUS_ATOM that reads t */        \
    OPCODE(203, OP_PLUS_MULTIPLY,       "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS into t, then the OP_MULTIPLY that reads t */          \
    OPCODE(204, OP_PLUS_MULTIPLY_ATOM,  "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS into t, then the OP_MULTIPLY_ATOM that reads t */     \
    OPCODE(205, OP_MINUS_PLUS,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS into t, then the OP_PLUS that reads t */             \
    OPCODE(206, OP_MINUS_PLUS_ATOM,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS into t, then the OP_PLUS_ATOM that reads t */        \
    OPCODE(207, OP_MINUS_MINUS,         "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS into t, then the OP_MINUS that reads t */            \
    OPCODE(208, OP_MINUS_MINUS_ATOM,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS into t, then the OP_MINUS_ATOM that reads t */       \
    OPCODE(209, OP_MINUS_MULTIPLY,      "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS into t, then the OP_MULTIPLY that reads t */         \
    OPCODE(210, OP_MINUS_MULTIPLY_ATOM, "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS into t, then the OP_MULTIPLY_ATOM that reads t */    \
    OPCODE(211, OP_MULTIPLY_PLUS,       "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY into t, then the OP_PLUS that reads t */          \
    OPCODE(212, OP_MULTIPLY_PLUS_ATOM,  "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY into t, then the OP_PLUS_ATOM that reads t */     \
    OPCODE(213, OP_MULTIPLY_MINUS,      "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY into t, then the OP_MINUS that reads t */         \
    OPCODE(214, OP_MULTIPLY_MINUS_ATOM, "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY into t, then the OP_MINUS_ATOM that reads t */    \
    OPCODE(215, OP_MULTIPLY_MULTIPLY,   "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY into t, then the OP_MULTIPLY that reads t */      \
    OPCODE(216, OP_MULTIPLY_MULTIPLY_ATOM, "SSS",    TYPE_OBJECT,   NONE,       0,               0)             /* a b t: OP_MULTIPLY into t, then the OP_MULTIPLY_ATOM that reads t */ \
    OPCODE(217, OP_PLUS_KEEP,           "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS, a double result kept unboxed for the next instruction */ \
    OPCODE(218, OP_PLUS_TAKE1,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS, operand 1 the kept result of the one before */       \
    OPCODE(219, OP_PLUS_TAKE2,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS, operand 2 the kept result of the one before */       \
    OPCODE(220, OP_PLUS_TAKE1_KEEP,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS_TAKE1, its double result kept in turn */              \
    OPCODE(221, OP_PLUS_TAKE2_KEEP,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS_TAKE2, its double result kept in turn */              \
    OPCODE(222, OP_PLUS_TAKE1_ATOM,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS_TAKE1, then the OP_ATOM_CHECK of t after it */        \
    OPCODE(223, OP_PLUS_TAKE2_ATOM,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS_TAKE2, then the OP_ATOM_CHECK of t after it */        \
    OPCODE(224, OP_MINUS_KEEP,          "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS, a double result kept unboxed for the next instruction */ \
    OPCODE(225, OP_MINUS_TAKE1,         "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS, operand 1 the kept result of the one before */      \
    OPCODE(226, OP_MINUS_TAKE2,         "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS, operand 2 the kept result of the one before */      \
    OPCODE(227, OP_MINUS_TAKE1_KEEP,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS_TAKE1, its double result kept in turn */             \
    OPCODE(228, OP_MINUS_TAKE2_KEEP,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS_TAKE2, its double result kept in turn */             \
    OPCODE(229, OP_MINUS_TAKE1_ATOM,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS_TAKE1, then the OP_ATOM_CHECK of t after it */       \
    OPCODE(230, OP_MINUS_TAKE2_ATOM,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MINUS_TAKE2, then the OP_ATOM_CHECK of t after it */       \
    OPCODE(231, OP_MULTIPLY_KEEP,       "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY, a double result kept unboxed for the next instruction */ \
    OPCODE(232, OP_MULTIPLY_TAKE1,      "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY, operand 1 the kept result of the one before */   \
    OPCODE(233, OP_MULTIPLY_TAKE2,      "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY, operand 2 the kept result of the one before */   \
    OPCODE(234, OP_MULTIPLY_TAKE1_KEEP, "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY_TAKE1, its double result kept in turn */          \
    OPCODE(235, OP_MULTIPLY_TAKE2_KEEP, "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY_TAKE2, its double result kept in turn */          \
    OPCODE(236, OP_MULTIPLY_TAKE1_ATOM, "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY_TAKE1, then the OP_ATOM_CHECK of t after it */    \
    OPCODE(237, OP_MULTIPLY_TAKE2_ATOM, "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_MULTIPLY_TAKE2, then the OP_ATOM_CHECK of t after it */    \
    OPCODE(238, OP_DIVIDE_KEEP,         "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_DIVIDE, a double result kept unboxed for the next instruction */ \
    OPCODE(239, OP_DIVIDE_TAKE1,        "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_DIVIDE, operand 1 the kept result of the one before */     \
    OPCODE(240, OP_DIVIDE_TAKE2,        "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_DIVIDE, operand 2 the kept result of the one before */     \
    OPCODE(241, OP_DIVIDE_TAKE1_KEEP,   "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_DIVIDE_TAKE1, its double result kept in turn */            \
    OPCODE(242, OP_DIVIDE_TAKE2_KEEP,   "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_DIVIDE_TAKE2, its double result kept in turn */            \
    OPCODE(243, OP_DIVIDE_TAKE1_ATOM,   "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_DIVIDE_TAKE1, then the OP_ATOM_CHECK of t after it */      \
    OPCODE(244, OP_DIVIDE_TAKE2_ATOM,   "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_DIVIDE_TAKE2, then the OP_ATOM_CHECK of t after it */      \
    OPCODE(245, OP_LESS_IF_TAKE1,       "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_LESS_IF, operand 1 the kept result of the one before */    \
    OPCODE(246, OP_LESS_IF_TAKE2,       "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_LESS_IF, operand 2 the kept result of the one before */    \
    OPCODE(247, OP_GREATER_EQ_IF_TAKE1, "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_GREATER_EQ_IF, operand 1 the kept result of the one before */ \
    OPCODE(248, OP_GREATER_EQ_IF_TAKE2, "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_GREATER_EQ_IF, operand 2 the kept result of the one before */ \
    OPCODE(249, OP_EQUALS_IF_TAKE1,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_EQUALS_IF, operand 1 the kept result of the one before */  \
    OPCODE(250, OP_EQUALS_IF_TAKE2,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_EQUALS_IF, operand 2 the kept result of the one before */  \
    OPCODE(251, OP_NOT_EQUAL_IF_TAKE1,  "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_NOT_EQUAL_IF, operand 1 the kept result of the one before */ \
    OPCODE(252, OP_NOT_EQUAL_IF_TAKE2,  "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_NOT_EQUAL_IF, operand 2 the kept result of the one before */ \
    OPCODE(253, OP_LESS_EQ_IF_TAKE1,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_LESS_EQ_IF, operand 1 the kept result of the one before */ \
    OPCODE(254, OP_LESS_EQ_IF_TAKE2,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_LESS_EQ_IF, operand 2 the kept result of the one before */ \
    OPCODE(255, OP_GREATER_IF_TAKE1,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_GREATER_IF, operand 1 the kept result of the one before */ \
    OPCODE(256, OP_GREATER_IF_TAKE2,    "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_GREATER_IF, operand 2 the kept result of the one before */ \
    OPCODE(257, OP_IF_LESS_TAKE1,       "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_LESS, operand 1 the kept result of the one before */ \
    OPCODE(258, OP_IF_LESS_TAKE2,       "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_LESS, operand 2 the kept result of the one before */ \
    OPCODE(259, OP_IF_GREATER_EQ_TAKE1, "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_GREATER_EQ, operand 1 the kept result of the one before */ \
    OPCODE(260, OP_IF_GREATER_EQ_TAKE2, "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_GREATER_EQ, operand 2 the kept result of the one before */ \
    OPCODE(261, OP_IF_EQUALS_TAKE1,     "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_EQUALS, operand 1 the kept result of the one before */ \
    OPCODE(262, OP_IF_EQUALS_TAKE2,     "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_EQUALS, operand 2 the kept result of the one before */ \
    OPCODE(263, OP_IF_NOT_EQUAL_TAKE1,  "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_NOT_EQUAL, operand 1 the kept result of the one before */ \
    OPCODE(264, OP_IF_NOT_EQUAL_TAKE2,  "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_NOT_EQUAL, operand 2 the kept result of the one before */ \
    OPCODE(265, OP_IF_LESS_EQ_TAKE1,    "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_LESS_EQ, operand 1 the kept result of the one before */ \
    OPCODE(266, OP_IF_LESS_EQ_TAKE2,    "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_LESS_EQ, operand 2 the kept result of the one before */ \
    OPCODE(267, OP_IF_GREATER_TAKE1,    "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_GREATER, operand 1 the kept result of the one before */ \
    OPCODE(268, OP_IF_GREATER_TAKE2,    "SSJ",    TYPE_OBJECT,   NONE,       0,               0)                /* a b else: OP_IF_GREATER, operand 2 the kept result of the one before */ \
    OPCODE(269, OP_MULTIPLY_SQUARE,     "SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a a t: OP_MULTIPLY of a value by itself */                           \
    OPCODE(270, OP_MULTIPLY_SQUARE_ATOM, "SSS",   TYPE_OBJECT,   NONE,       0,               0)                /* a a t: OP_MULTIPLY_SQUARE, then the OP_ATOM_CHECK of t after it */   \
    OPCODE(271, OP_PLUS_TAKE1_ATOM_KEEP,"SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS_TAKE1_ATOM, t also kept for the next instruction */   \
    OPCODE(272, OP_PLUS_TAKE2_ATOM_KEEP,"SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a b t: OP_PLUS_TAKE2_ATOM, t also kept for the next instruction */   \
    OPCODE(273, OP_MINUS_TAKE1_ATOM_KEEP, "SSS",   TYPE_OBJECT,   NONE,       0,               0)               /* a b t: OP_MINUS_TAKE1_ATOM, t also kept for the next instruction */  \
    OPCODE(274, OP_MINUS_TAKE2_ATOM_KEEP, "SSS",   TYPE_OBJECT,   NONE,       0,               0)               /* a b t: OP_MINUS_TAKE2_ATOM, t also kept for the next instruction */  \
    OPCODE(275, OP_MULTIPLY_TAKE1_ATOM_KEEP, "SSS",   TYPE_OBJECT,   NONE,       0,               0)            /* a b t: OP_MULTIPLY_TAKE1_ATOM, t also kept for the next instruction */ \
    OPCODE(276, OP_MULTIPLY_TAKE2_ATOM_KEEP, "SSS",   TYPE_OBJECT,   NONE,       0,               0)            /* a b t: OP_MULTIPLY_TAKE2_ATOM, t also kept for the next instruction */ \
    OPCODE(277, OP_DIVIDE_TAKE1_ATOM_KEEP, "SSS",   TYPE_OBJECT,   NONE,       0,               0)              /* a b t: OP_DIVIDE_TAKE1_ATOM, t also kept for the next instruction */ \
    OPCODE(278, OP_DIVIDE_TAKE2_ATOM_KEEP, "SSS",   TYPE_OBJECT,   NONE,       0,               0)              /* a b t: OP_DIVIDE_TAKE2_ATOM, t also kept for the next instruction */ \
    OPCODE(279, OP_MULTIPLY_SQUARE_TAKE,"SSS",    TYPE_OBJECT,   NONE,       0,               0)                /* a a t: OP_MULTIPLY_SQUARE, a the kept result of the one before */    \
    OPCODE(280, OP_MULTIPLY_SQUARE_TAKE_ATOM, "SSS",   TYPE_OBJECT,   NONE,       0,               0)           /* a a t: OP_MULTIPLY_SQUARE_TAKE, then the OP_ATOM_CHECK of t after it */

enum Opcode {
#define OSTRUNE_OPCODE_ENUM(number, name, ...) name = number,
    OSTRUNE_OPCODES(OSTRUNE_OPCODE_ENUM)
#undef OSTRUNE_OPCODE_ENUM
};

#define OSTRUNE_OPCODE_COUNT(...) +1
constexpr int MAX_OPCODE = 0 OSTRUNE_OPCODES(OSTRUNE_OPCODE_COUNT);
#undef OSTRUNE_OPCODE_COUNT

enum emit_shape : uint8_t {
    EMIT_NONE,
    EMIT_CUSTOM,
    EMIT_BARE,
    EMIT_UNARY,
    EMIT_UNARY_INH,
    EMIT_BINARY,
    EMIT_BINARY_INH,
    EMIT_FUNC,
    EMIT_PROC,
    EMIT_TARGET,
    EMIT_TARGET_INT,
};

// The flags column's tokens; OPF_0 is a row without flags.
enum opcode_flags : uint8_t {
    OPF_0 = 0,
    OPF_REJECT = 1,
    OPF_RESERVED = 2,
    OPF_RESERVED_REJECT = OPF_RESERVED | OPF_REJECT,
};

// Indexed by opcode number; entry 0 is unused.
struct OpcodeInfo {
    const char *name;
    const char *layout;
    int result;
    emit_shape shape;
    uint8_t flags;
    int base;
};

inline constexpr OpcodeInfo opcode_info[MAX_OPCODE + 1] = {
    {"", "", TYPE_OBJECT, EMIT_NONE, OPF_RESERVED, 0},
#define OSTRUNE_OPCODE_INFO(number, name, layout, result, shape, flags, base) \
    {#name, layout, result, EMIT_##shape, OPF_##flags, base},
    OSTRUNE_OPCODES(OSTRUNE_OPCODE_INFO)
#undef OSTRUNE_OPCODE_INFO
};

// Opcodes that program load refuses.
constexpr bool is_unknown_opcode(int op) { return opcode_info[op].flags & OPF_REJECT; }
// Opcodes that have a handler in the executor.
constexpr bool has_handler(int op) { return !(opcode_info[op].flags & (OPF_REJECT | OPF_RESERVED)); }

constexpr int layout_words(const char *layout) {
    int n = 0;
    while (layout[n]) n++;
    return n;
}
constexpr bool has_counted_layout(int op) {
    char c = opcode_info[op].layout[0];
    return c == '*' || c == '#';
}

// Words of an instruction, its opcode word included. For a counted layout,
// `first` is its first operand word (the count of "#") and `call_words` the
// argument and target words of the routine that OP_CALL_ROUTINE names.
constexpr int instruction_length(int op, int32_t first = 0, int call_words = 0) {
    const char *layout = opcode_info[op].layout;
    if (layout[0] == '*') return 2 + call_words;
    if (layout[0] == '#') return 3 + first;
    return 1 + layout_words(layout);
}

// The kind ('S', 'J' or 'N') of operand word k, counted from 1 after the
// opcode word, of an instruction with opcode op.
constexpr char operand_kind(int op, int k) {
    const char *layout = opcode_info[op].layout;
    if (layout[0] == '*') return 'S';
    if (layout[0] == '#') return k == 1 ? 'N' : 'S';
    return layout[k - 1];
}

namespace opcode_tables {
// By opcode: the row whose `base` it is, or 0.
constexpr std::array<int, MAX_OPCODE + 1> specialised = [] {
    std::array<int, MAX_OPCODE + 1> t{};
    for (int op = 1; op <= MAX_OPCODE; op++)
        if (opcode_info[op].base) t[opcode_info[op].base] = op;
    return t;
}();
}  // namespace opcode_tables

// The compare-and-jump that fuses value opcode op with a jump, or 0.
constexpr int fused_jump(int op) {
    return op >= 1 && op <= MAX_OPCODE && opcode_info[op].base == 0 ? opcode_tables::specialised[op] : 0;
}
// The integer-only form of compare-and-jump op, or 0.
constexpr int integer_jump(int op) {
    return op >= 1 && op <= MAX_OPCODE && opcode_info[op].base != 0 ? opcode_tables::specialised[op] : 0;
}
// The value opcode that compare-and-jump op stands for.
constexpr int jump_value_op(int op) {
    while (opcode_info[op].base) op = opcode_info[op].base;
    return op;
}

// An op-assignment's element or slice read copies its sequence operand into
// the first operand word of the store that follows the 4-word operator
// instruction: these are that word's offsets from the read's opcode word.
constexpr int SUBS_OPASSIGN_STORE_OPERAND = instruction_length(OP_SUBS_OPASSIGN) + instruction_length(OP_PLUS) + 1;
constexpr int SLICE_OPASSIGN_STORE_OPERAND = instruction_length(OP_SLICE_OPASSIGN) + instruction_length(OP_PLUS) + 1;

namespace opcode_check {
constexpr bool numbered_in_order() {
    int expected = 1;
#define OSTRUNE_OPCODE_SEQ(number, ...) if (number != expected++) return false;
    OSTRUNE_OPCODES(OSTRUNE_OPCODE_SEQ)
#undef OSTRUNE_OPCODE_SEQ
    return true;
}
static_assert(numbered_in_order(), "rows are numbered from 1 in order");

constexpr bool all_symbols(const char *layout, int words) {
    if (layout_words(layout) != words && words >= 0) return false;
    for (int k = 0; layout[k]; k++)
        if (layout[k] != 'S') return false;
    return layout[0] != 0;
}
constexpr bool same_but_last(const char *a, const char *b) {
    int n = layout_words(a);
    if (n == 0 || n != layout_words(b)) return false;
    for (int k = 0; k + 1 < n; k++)
        if (a[k] != b[k]) return false;
    return true;
}

// Each shape fits its layout, each flagged row is never emitted as it
// stands, and each `base` is a value opcode whose target becomes the jump,
// or a jump of the same layout.
constexpr bool rows_consistent() {
    int based[MAX_OPCODE + 1] = {};
    for (int op = 1; op <= MAX_OPCODE; op++) {
        const OpcodeInfo &r = opcode_info[op];
        switch (r.shape) {
        case EMIT_UNARY: case EMIT_UNARY_INH: if (!all_symbols(r.layout, 2)) return false; break;
        case EMIT_BINARY: case EMIT_BINARY_INH: if (!all_symbols(r.layout, 3)) return false; break;
        case EMIT_TARGET: case EMIT_TARGET_INT: if (!all_symbols(r.layout, 1)) return false; break;
        case EMIT_PROC: if (!all_symbols(r.layout, -1)) return false; break;
        case EMIT_FUNC: if (!all_symbols(r.layout, -1) || layout_words(r.layout) < 2) return false; break;
        default: break;
        }
        if (r.flags && r.shape != EMIT_NONE && r.shape != EMIT_CUSTOM) return false;
        if (r.base) {
            const OpcodeInfo &b = opcode_info[r.base];
            int n = layout_words(r.layout);
            if (based[r.base]++ || !same_but_last(r.layout, b.layout) || r.layout[n - 1] != 'J') return false;
            if (b.layout[n - 1] != 'S' && b.layout[n - 1] != 'J') return false;
        }
    }
    return true;
}
static_assert(rows_consistent(), "a row's shape, flags or base does not fit its layout");
static_assert(instruction_length(OP_FOR) == 7 && instruction_length(OP_STOP) == 1);
}  // namespace opcode_check
